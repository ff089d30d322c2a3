#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <unordered_map>

#include "text_fonts.hpp"
#include "text_layout.hpp"
#include "velmora/compositor/text.hpp"
#include "velmora/core/log.hpp"

namespace velmora::compositor {
namespace {

using detail::GlyphImage;
using detail::GlyphKind;

// The memo key: text bytes and every style field, floats by their bit patterns.
struct TextImageKey {
  std::string text;
  TextRasterStyle style;
  friend bool operator==(const TextImageKey& a, const TextImageKey& b) {
    const auto& x = a.style;
    const auto& y = b.style;
    const auto same_wrap = x.wrap_width.has_value() == y.wrap_width.has_value() &&
                           (!x.wrap_width || std::bit_cast<std::uint32_t>(*x.wrap_width) ==
                                                 std::bit_cast<std::uint32_t>(*y.wrap_width));
    return a.text == b.text && std::bit_cast<std::uint32_t>(x.size) == std::bit_cast<std::uint32_t>(y.size) &&
           std::bit_cast<std::uint32_t>(x.line_height) == std::bit_cast<std::uint32_t>(y.line_height) &&
           x.fill == y.fill && x.family == y.family && x.align == y.align && same_wrap && x.margin == y.margin;
  }
};

struct KeyHash {
  std::uint64_t seed;
  static std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
  }
  std::size_t operator()(const TextImageKey& k) const noexcept {
    std::uint64_t h = mix(seed, std::hash<std::string>{}(k.text));
    const auto& s = k.style;
    h = mix(h, std::bit_cast<std::uint32_t>(s.size));
    h = mix(h, std::bit_cast<std::uint32_t>(s.line_height));
    h = mix(h, std::bit_cast<std::uint32_t>(s.fill));
    h = mix(h, static_cast<std::uint64_t>(s.family.kind));
    if (s.family.kind == FontFamily::Kind::Named) h = mix(h, std::hash<std::string>{}(s.family.name));
    h = mix(h, static_cast<std::uint64_t>(s.align));
    h = mix(h, s.wrap_width.has_value() ? 1u : 0u);
    if (s.wrap_width) h = mix(h, std::bit_cast<std::uint32_t>(*s.wrap_width));
    h = mix(h, s.margin);
    return static_cast<std::size_t>(h);
  }
};

std::uint64_t random_seed() {
  std::random_device rd;
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

template <class V>
using MemoTable = std::unordered_map<TextImageKey, V, KeyHash>;

// Empties the table when it is full, then stores a copy.
template <class V>
void memo_store(MemoTable<V>& table, TextImageKey key, const V& value) {
  if (table.size() >= kTextMemoLimit) table.clear();
  table.emplace(std::move(key), value);
}

constexpr std::int64_t kMaxTextExtent = 16384;

float at_least_one(float v) { return std::isnan(v) ? 1.0f : std::max(v, 1.0f); }


struct Box {
  std::int64_t left, top, right, bottom;
  void unite(const Box& o) {
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
  }
};

}  // namespace

namespace detail {
namespace {
std::uint8_t to_byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::round(v * 255.0f), 0.0f, 255.0f));
}
}  // namespace

// Straight-alpha source-over of one pixel with coverage alpha a (0..255) and a source colour.
void blend_pixel(std::uint8_t* dst, const std::uint8_t* src_rgb, unsigned a) {
  if (a == 0) return;
  if (a == 255) {
    dst[0] = src_rgb[0];
    dst[1] = src_rgb[1];
    dst[2] = src_rgb[2];
    dst[3] = 255;
    return;
  }
  const float A = static_cast<float>(a) / 255.0f;
  const float D = static_cast<float>(dst[3]) / 255.0f;
  const float out_a = A + D * (1.0f - A);
  for (std::size_t c = 0; c < 3; ++c) {
    const float s = static_cast<float>(src_rgb[c]) / 255.0f;
    const float d = static_cast<float>(dst[c]) / 255.0f;
    dst[c] = to_byte((s * A + d * D * (1.0f - A)) / out_a);
  }
  dst[3] = to_byte(out_a);
}

void draw_glyph_image(core::RgbaImage& target, const GlyphImage& g, std::int64_t ox, std::int64_t oy, const Rgba8& fill) {
  for (std::uint32_t y = 0; y < g.height; ++y) {
    for (std::uint32_t x = 0; x < g.width; ++x) {
      const std::int64_t tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
      unsigned c;
      std::uint8_t colour[3] = {fill[0], fill[1], fill[2]};
      const std::size_t i = static_cast<std::size_t>(y) * g.width + x;
      if (g.kind == GlyphKind::Mask) {
        c = g.pixels[i];
      } else if (g.kind == GlyphKind::Subpixel) {
        c = (static_cast<unsigned>(g.pixels[i * 4]) + g.pixels[i * 4 + 1] + g.pixels[i * 4 + 2]) / 3u;
      } else {
        c = g.pixels[i * 4 + 3];
        colour[0] = g.pixels[i * 4];
        colour[1] = g.pixels[i * 4 + 1];
        colour[2] = g.pixels[i * 4 + 2];
      }
      const unsigned a = (c * fill[3] + 127u) / 255u;
      std::uint8_t* dst =
          target.pixels.data() + (static_cast<std::size_t>(ty) * target.width + static_cast<std::size_t>(tx)) * 4;
      blend_pixel(dst, colour, a);
    }
  }
}

}  // namespace detail

struct TextEngine::State {
  explicit State(const std::vector<std::string>& files) : fonts(files) {}
  detail::FontSystem fonts;
  MemoTable<ClusterLayout> layouts{0, KeyHash{random_seed()}};
  MemoTable<core::RgbaImage> images{0, KeyHash{random_seed()}};
  std::size_t computed = 0;
};

TextEngine::TextEngine() = default;
TextEngine::TextEngine(TextEngine&&) noexcept = default;
TextEngine& TextEngine::operator=(TextEngine&&) noexcept = default;
TextEngine::~TextEngine() = default;
std::size_t TextEngine::layouts_computed() const { return state->computed; }
std::size_t TextEngine::cluster_table_size() const { return state->layouts.size(); }
std::size_t TextEngine::image_table_size() const { return state->images.size(); }

TextEngine text_engine_new(const TextEngineOptions& options) {
  TextEngine e;
  e.state = std::make_unique<TextEngine::State>(options.font_files);
  return e;
}

std::vector<std::size_t> text_line_starts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      const char pair = c == '\n' ? '\r' : '\n';
      i += (i + 1 < text.size() && text[i + 1] == pair) ? 2u : 1u;
      starts.push_back(i);
    } else {
      ++i;
    }
  }
  return starts;
}

ClusterLayout text_cluster_layout(TextEngine& engine, std::string_view text, const TextRasterStyle& style) {
  auto& st = *engine.state;
  TextImageKey key{std::string(text), style};
  if (!st.layouts.empty()) {
    if (auto it = st.layouts.find(key); it != st.layouts.end()) return it->second;
  }
  ++st.computed;
  const auto lines = detail::lay_out_text(st.fonts, text, at_least_one(style.size), at_least_one(style.line_height),
                                          style.family, style.align, style.wrap_width);
  struct Glyph {
    detail::Face* face;
    std::uint32_t id;
    Box rect;
  };
  struct Cluster {
    std::uint64_t line, start, end;
    std::optional<Box> box;
    std::vector<Glyph> glyphs;
  };
  std::vector<Cluster> clusters;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    for (const auto& g : lines[li].glyphs) {
      const GlyphImage& img = st.fonts.glyph(*g.face, g.glyph);
      if (clusters.empty() || clusters.back().line != li || clusters.back().start != g.start ||
          clusters.back().end != g.end) {
        clusters.push_back({li, g.start, g.end, std::nullopt, {}});
      }
      if (img.width == 0 || img.height == 0) continue;
      const std::int64_t left = std::int64_t{g.x} + img.left;
      const std::int64_t top = std::int64_t{g.y} - img.top;
      const Box r{left, top, left + std::int64_t{img.width}, top + std::int64_t{img.height}};
      auto& c = clusters.back();
      if (c.box) {
        c.box->unite(r);
      } else {
        c.box = r;
      }
      c.glyphs.push_back({g.face, g.glyph, r});
    }
  }
  std::optional<Box> ink;
  for (const auto& c : clusters) {
    if (!c.box) continue;
    if (ink) {
      ink->unite(*c.box);
    } else {
      ink = c.box;
    }
  }
  // An ink box no texture could hold (an absurd line height, say) draws nothing.
  if (ink && (ink->right - ink->left > kMaxTextExtent || ink->bottom - ink->top > kMaxTextExtent)) {
    core::log_warn("velmora_compositor::text", "text too large to rasterise; drawn empty",
                   {{"width", ink->right - ink->left}, {"height", ink->bottom - ink->top}});
    clusters.clear();
    ink.reset();
  }
  ClusterLayout layout;
  if (ink) {
    layout.width = static_cast<std::uint32_t>(ink->right - ink->left);
    layout.height = static_cast<std::uint32_t>(ink->bottom - ink->top);
  }
  for (const auto& c : clusters) {
    ClusterImage item;
    item.start = c.start;
    item.end = c.end;
    item.line = c.line;
    if (c.box) {
      const Box& b = *c.box;
      item.image = core::rgba_image_zeroed(static_cast<std::uint32_t>(b.right - b.left),
                                           static_cast<std::uint32_t>(b.bottom - b.top));
      for (const auto& g : c.glyphs) {
        detail::draw_glyph_image(item.image, st.fonts.glyph(*g.face, g.id), g.rect.left - b.left, g.rect.top - b.top, style.fill);
      }
      item.x = static_cast<float>(b.left - ink->left);
      item.y = static_cast<float>(b.top - ink->top);
    }
    layout.items.push_back(std::move(item));
  }
  std::stable_sort(layout.items.begin(), layout.items.end(), [](const ClusterImage& a, const ClusterImage& b) {
    return a.line != b.line ? a.line < b.line : a.start < b.start;
  });
  memo_store(st.layouts, std::move(key), layout);
  return layout;
}

core::RgbaImage text_image_cached(TextEngine& engine, std::string_view text, const TextRasterStyle& style) {
  auto& st = *engine.state;
  TextImageKey key{std::string(text), style};
  if (!st.images.empty()) {
    if (auto it = st.images.find(key); it != st.images.end()) return it->second;
  }
  const ClusterLayout layout = text_cluster_layout(engine, text, style);
  core::RgbaImage out;
  if (layout.width != 0 && layout.height != 0) {
    const std::uint64_t m2 = 2ull * style.margin;
    out = core::rgba_image_zeroed(static_cast<std::uint32_t>(layout.width + m2),
                                  static_cast<std::uint32_t>(layout.height + m2));
    for (const auto& item : layout.items) {
      const std::int64_t ox = static_cast<std::int64_t>(style.margin) + std::llround(item.x);
      const std::int64_t oy = static_cast<std::int64_t>(style.margin) + std::llround(item.y);
      for (std::uint32_t y = 0; y < item.image.height; ++y) {
        for (std::uint32_t x = 0; x < item.image.width; ++x) {
          const std::uint8_t* src = item.image.pixels.data() + (static_cast<std::size_t>(y) * item.image.width + x) * 4;
          if (src[3] == 0) continue;
          const std::int64_t tx = ox + x, ty = oy + y;
          if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
          std::uint8_t* dst =
              out.pixels.data() + (static_cast<std::size_t>(ty) * out.width + static_cast<std::size_t>(tx)) * 4;
          detail::blend_pixel(dst, src, src[3]);
        }
      }
    }
  }
  memo_store(st.images, std::move(key), out);
  return out;
}

TextRasterStyle text_raster_style_with_family(TextRasterStyle style, FontFamily family) {
  style.family = std::move(family);
  return style;
}

std::vector<std::string> list_system_font_families() {
  std::vector<std::string> names;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return names;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(config, pat, os);
  if (set != nullptr) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        names.emplace_back(reinterpret_cast<const char*>(family));
      }
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  FcConfigDestroy(config);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace velmora::compositor
