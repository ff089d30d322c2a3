#pragma once
// The text engine's font system: fontconfig for discovery and fallback order, FreeType faces
// with HarfBuzz fonts on top, and the glyph image cache.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "velmora/compositor/text.hpp"

typedef struct _FcConfig FcConfig;
typedef struct _FcCharSet FcCharSet;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace velmora::compositor::detail {

struct Face {
  std::uint32_t id = 0;
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  FcCharSet* charset = nullptr;  // owned copy
  std::uint32_t size_bits = 0;   // the size the face is currently set to
  bool has_color = false;
};

enum class GlyphKind : std::uint8_t { Mask, Subpixel, Color };

struct GlyphImage {
  std::int32_t left = 0, top = 0;
  std::uint32_t width = 0, height = 0;
  GlyphKind kind = GlyphKind::Mask;
  std::vector<std::uint8_t> pixels;  // 1 byte per pixel for masks, straight RGBA for colour
};

// Straight-alpha source-over of one pixel: coverage alpha a (0..255) of a source colour.
void blend_pixel(std::uint8_t* dst, const std::uint8_t* src_rgb, unsigned a);
// Draws a glyph image with its top-left at (x, y): masks take the fill colour, colour glyphs
// keep their own; the fill alpha scales the coverage either way.
void draw_glyph_image(core::RgbaImage& target, const GlyphImage& glyph, std::int64_t x, std::int64_t y,
                      const Rgba8& fill);

class FontSystem {
 public:
  explicit FontSystem(const std::vector<std::string>& font_files);
  ~FontSystem();
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;

  // Faces in fallback order for a family (the first is the family's own best match).
  const std::vector<Face*>& chain(const FontFamily& family);
  // Sets the face's pixel size (no-op when already set).
  void set_size(Face& face, float size);
  bool covers(const Face& face, std::uint32_t codepoint) const;
  // Ascent and descent (both positive) in pixels at the face's current size.
  std::pair<float, float> vertical_metrics(const Face& face) const;
  // The rendered glyph at the face's current size; cached.
  const GlyphImage& glyph(Face& face, std::uint32_t glyph_id);

 private:
  Face* open_face(const std::string& path, int index, const FcCharSet* charset);

  FcConfig* config_ = nullptr;
  FT_Library ft_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::map<std::string, std::vector<Face*>> chains_;
  struct GlyphKey {
    std::uint32_t face, glyph, size_bits;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
  };
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const noexcept {
      return (static_cast<std::size_t>(k.face) * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::size_t>(k.glyph) << 20) ^
             k.size_bits;
    }
  };
  std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> glyphs_;
};

}  // namespace velmora::compositor::detail
