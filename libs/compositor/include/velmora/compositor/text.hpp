#pragma once
// Text to a straight-alpha RGBA bitmap: shaping with HarfBuzz, fonts found through fontconfig
// and rasterised by FreeType, with our own line splitting, wrapping and alignment. Laid out in
// two memoised stages: every glyph cluster into its own small bitmap placed against the ink box
// of the whole text, then the clusters flattened in reading order onto one canvas.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/compositor/layer.hpp"
#include "velmora/core/image.hpp"

namespace velmora::compositor {

struct FontFamily {
  enum class Kind : std::uint8_t { SansSerif, Serif, Monospace, Named };
  Kind kind = Kind::SansSerif;
  std::string name;  // Named only

  static FontFamily sans_serif() { return {Kind::SansSerif, {}}; }
  static FontFamily serif() { return {Kind::Serif, {}}; }
  static FontFamily monospace() { return {Kind::Monospace, {}}; }
  static FontFamily named(std::string n) { return {Kind::Named, std::move(n)}; }
  friend bool operator==(const FontFamily&, const FontFamily&) = default;
};

enum class TextAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct TextRasterStyle {
  float size = 16.0f;         // font size, canvas pixels (below 1 or NaN: 1)
  float line_height = 20.0f;  // distance between baselines, canvas pixels (below 1 or NaN: 1)
  Rgba8 fill{255, 255, 255, 255};  // straight alpha; A scales every glyph's coverage
  FontFamily family;
  TextAlign align = TextAlign::Left;
  std::optional<float> wrap_width;  // wrap lines at this width; absent: no wrapping
  std::uint32_t margin = 0;         // transparent margin on each side of the final bitmap
};

struct ClusterImage {
  core::RgbaImage image;  // cropped to the cluster's glyphs; 0 × 0 when nothing is visible
  std::uint64_t start = 0;  // byte range of the cluster in the text
  std::uint64_t end = 0;
  std::uint64_t line = 0;  // visual line, from 0
  float x = 0.0f;          // top-left of `image` against the top-left of the ink box
  float y = 0.0f;
};

struct ClusterLayout {
  std::vector<ClusterImage> items;  // sorted by (line, start)
  std::uint32_t width = 0;          // ink box of all visible glyphs
  std::uint32_t height = 0;
};

struct TextEngineOptions {
  // Font files to use instead of the installed fonts (tests pin a font this way).
  std::vector<std::string> font_files;
};

inline constexpr std::size_t kTextMemoLimit = 64;

// One per renderer, used on its thread only.
class TextEngine {
 public:
  TextEngine(TextEngine&&) noexcept;
  TextEngine& operator=(TextEngine&&) noexcept;
  ~TextEngine();

  // Inspection: layouts computed (memo misses) and entries held.
  std::size_t layouts_computed() const;
  std::size_t cluster_table_size() const;
  std::size_t image_table_size() const;

  struct State;

 private:
  friend TextEngine text_engine_new(const TextEngineOptions&);
  friend core::RgbaImage text_image_cached(TextEngine&, std::string_view, const TextRasterStyle&);
  friend ClusterLayout text_cluster_layout(TextEngine&, std::string_view, const TextRasterStyle&);
  TextEngine();
  std::unique_ptr<State> state;
};

// Loads the installed fonts (or only options.font_files).
TextEngine text_engine_new(const TextEngineOptions& options = {});

// The text's bitmap; never fails. 0 × 0 when nothing is visible.
core::RgbaImage text_image_cached(TextEngine& engine, std::string_view text, const TextRasterStyle& style);
ClusterLayout text_cluster_layout(TextEngine& engine, std::string_view text, const TextRasterStyle& style);

TextRasterStyle text_raster_style_with_family(TextRasterStyle style, FontFamily family);

// Installed family names, byte-wise sorted, without duplicates.
std::vector<std::string> list_system_font_families();

// Byte offsets at which the source lines begin; "\r\n", "\n\r", "\n" and "\r" each end a line.
std::vector<std::size_t> text_line_starts(std::string_view text);

}  // namespace velmora::compositor
