#pragma once
// Shaping, line splitting, wrapping and alignment: the laid-out lines with their glyphs at
// whole-pixel positions, before any cluster bitmap is made.

#include <string_view>
#include <vector>

#include "text_fonts.hpp"

namespace velmora::compositor::detail {

struct PlacedGlyph {
  Face* face = nullptr;
  std::uint32_t glyph = 0;
  std::uint64_t start = 0;  // cluster byte range in the whole text
  std::uint64_t end = 0;
  std::int32_t x = 0;  // pen position, whole pixels, baseline origin
  std::int32_t y = 0;
};

struct LaidOutLine {
  std::vector<PlacedGlyph> glyphs;
};

// Lines in visual order. font_size and line_height are already raised to at least 1.
std::vector<LaidOutLine> lay_out_text(FontSystem& fonts, std::string_view text, float font_size, float line_height,
                                      const FontFamily& family, TextAlign align, std::optional<float> wrap_width);

}  // namespace velmora::compositor::detail
