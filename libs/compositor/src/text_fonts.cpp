#include "text_fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <bit>
#include <cmath>

#include "velmora/core/log.hpp"

namespace velmora::compositor::detail {
namespace {

constexpr std::size_t kMaxChain = 24;
constexpr float kMaxFontSize = 4096.0f;
// Glyph images are kept per engine; past this many the cache starts over.
constexpr std::size_t kGlyphCacheLimit = 8192;

std::string family_pattern_name(const FontFamily& f) {
  switch (f.kind) {
    case FontFamily::Kind::SansSerif: return "sans-serif";
    case FontFamily::Kind::Serif: return "serif";
    case FontFamily::Kind::Monospace: return "monospace";
    case FontFamily::Kind::Named: return f.name;
  }
  return "sans-serif";
}

}  // namespace

FontSystem::FontSystem(const std::vector<std::string>& font_files) {
  if (font_files.empty()) {
    config_ = FcInitLoadConfigAndFonts();
  } else {
    // Only the given files: an empty configuration with application fonts.
    config_ = FcConfigCreate();
    for (const auto& f : font_files) {
      if (FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(f.c_str())) != FcTrue) {
        core::log_warn("velmora_compositor::text", "font file could not be loaded", {{"path", f}});
      }
    }
  }
  if (FT_Init_FreeType(&ft_) != 0) core::fatal("velmora_compositor::text", "FreeType could not start");
}

FontSystem::~FontSystem() {
  for (auto& [key, face] : faces_) {
    if (face->hb != nullptr) hb_font_destroy(face->hb);
    if (face->ft != nullptr) FT_Done_Face(face->ft);
    if (face->charset != nullptr) FcCharSetDestroy(face->charset);
  }
  if (ft_ != nullptr) FT_Done_FreeType(ft_);
  if (config_ != nullptr) FcConfigDestroy(config_);
}

Face* FontSystem::open_face(const std::string& path, int index, const FcCharSet* charset) {
  const auto key = std::make_pair(path, index);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  FT_Face ft = nullptr;
  if (FT_New_Face(ft_, path.c_str(), index, &ft) != 0) return nullptr;
  auto face = std::make_unique<Face>();
  face->id = static_cast<std::uint32_t>(faces_.size());
  face->ft = ft;
  face->has_color = FT_HAS_COLOR(ft);
  if (FT_IS_SCALABLE(ft)) {
    FT_Set_Char_Size(ft, 0, 16 * 64, 72, 72);
  } else if (ft->num_fixed_sizes > 0) {
    FT_Select_Size(ft, 0);
  }
  face->hb = hb_ft_font_create_referenced(ft);
  face->charset = charset != nullptr ? FcCharSetCopy(const_cast<FcCharSet*>(charset)) : nullptr;
  Face* raw = face.get();
  faces_.emplace(key, std::move(face));
  return raw;
}

const std::vector<Face*>& FontSystem::chain(const FontFamily& family) {
  const std::string name = family_pattern_name(family);
  if (auto it = chains_.find(name); it != chains_.end()) return it->second;
  std::vector<Face*> faces;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pat, FC_WIDTH, FC_WIDTH_NORMAL);
  FcConfigSubstitute(config_, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(config_, pat, FcTrue, nullptr, &result);
  if (set != nullptr) {
    for (int i = 0; i < set->nfont && faces.size() < kMaxChain; ++i) {
      FcChar8* file = nullptr;
      int index = 0;
      FcCharSet* cs = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
      FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs);
      if (Face* f = open_face(reinterpret_cast<const char*>(file), index, cs)) faces.push_back(f);
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  return chains_.emplace(name, std::move(faces)).first->second;
}

void FontSystem::set_size(Face& face, float size_in) {
  // Glyphs beyond this size would only make bitmaps too large for any texture.
  const float size = std::min(size_in, kMaxFontSize);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(size);
  if (face.size_bits == bits) return;
  face.size_bits = bits;
  if (FT_IS_SCALABLE(face.ft)) {
    FT_Set_Char_Size(face.ft, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72);
  }
  hb_ft_font_changed(face.hb);
}

bool FontSystem::covers(const Face& face, std::uint32_t cp) const {
  if (face.charset != nullptr) return FcCharSetHasChar(face.charset, cp) == FcTrue;
  return FT_Get_Char_Index(face.ft, cp) != 0;
}

std::pair<float, float> FontSystem::vertical_metrics(const Face& face) const {
  const auto& m = face.ft->size->metrics;
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f};
}

const GlyphImage& FontSystem::glyph(Face& face, std::uint32_t glyph_id) {
  const GlyphKey key{face.id, glyph_id, face.size_bits};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (glyphs_.size() >= kGlyphCacheLimit) glyphs_.clear();
  GlyphImage img;
  FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING;
  if (face.has_color) flags |= FT_LOAD_COLOR;
  if (FT_Load_Glyph(face.ft, glyph_id, flags) == 0 && FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_GlyphSlot slot = face.ft->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    img.left = slot->bitmap_left;
    img.top = slot->bitmap_top;
    img.width = bm.width;
    img.height = bm.rows;
    const std::size_t n = static_cast<std::size_t>(bm.width) * bm.rows;
    const auto row_ptr = [&](unsigned y) {
      return bm.pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch
                           : bm.buffer + static_cast<std::ptrdiff_t>(bm.rows - 1 - y) * (-bm.pitch);
    };
    if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
      // FreeType's colour bitmaps are premultiplied BGRA; the glyph keeps straight colour.
      img.kind = GlyphKind::Color;
      img.pixels.resize(n * 4);
      for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char* src = row_ptr(y);
        for (unsigned x = 0; x < bm.width; ++x) {
          const unsigned a = src[x * 4 + 3];
          std::uint8_t* d = &img.pixels[(static_cast<std::size_t>(y) * bm.width + x) * 4];
          const auto un = [a](unsigned c) {
            return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
          };
          d[0] = un(src[x * 4 + 2]);
          d[1] = un(src[x * 4 + 1]);
          d[2] = un(src[x * 4 + 0]);
          d[3] = static_cast<std::uint8_t>(a);
        }
      }
    } else {
      img.kind = GlyphKind::Mask;
      img.pixels.resize(n);
      for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char* src = row_ptr(y);
        for (unsigned x = 0; x < bm.width; ++x) {
          std::uint8_t v = 0;
          if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            v = (src[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
          } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            v = src[x];
          }
          img.pixels[static_cast<std::size_t>(y) * bm.width + x] = v;
        }
      }
    }
  }
  return glyphs_.emplace(key, std::move(img)).first->second;
}

}  // namespace velmora::compositor::detail
