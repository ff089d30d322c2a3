#pragma once
// The drawing surface of the assistant's schematic images (the timeline map, the media-pool
// sheet): an RGBA canvas with rectangle fills and text in a built-in 5 × 7 bitmap font.
//
// Colours are packed in 32 bits with red in the lowest byte, then green, blue and alpha
// (0xff191412 is opaque R 0x12, G 0x14, B 0x19). Alpha 0 draws nothing, 255 replaces, anything
// between blends over the pixel with straight alpha. Everything is clipped to the canvas.

#include <cstdint>
#include <string>
#include <string_view>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::agent {

inline constexpr std::uint32_t kCanvasMaxWidth = 1024;
inline constexpr std::uint32_t kCanvasMaxHeight = 768;

using SchematicCanvas = core::RgbaImage;

constexpr std::uint32_t rgba_colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16) | (std::uint32_t{a} << 24);
}

// 1..1024 × 1..768, every pixel `fill`; else "invalid schematic-canvas dimensions".
core::Result<SchematicCanvas, std::string> schematic_canvas_new(std::uint32_t width, std::uint32_t height, std::uint32_t fill);
void schematic_canvas_fill_rect(SchematicCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                std::uint32_t colour);
// Text in cells of 6 × scale pixels (lower case drawn as upper case, non-ASCII as '?'); a text
// wider than max_w keeps its first characters and ends with three dots. Pixels outside
// x..x+max_w-1, y..y+max_h-1 are not drawn.
void schematic_canvas_draw_text(SchematicCanvas& canvas, std::string_view text, std::int32_t x, std::int32_t y,
                                std::int32_t max_w, std::int32_t max_h, std::uint32_t colour, std::uint32_t scale = 1);

}  // namespace velmora::agent
