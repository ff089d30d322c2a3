// The schematic canvas and its bitmap font.

#include "velmora/agent/schematic_canvas.hpp"

#include <algorithm>
#include <vector>

#include "velmora/core/utf8.hpp"

namespace velmora::agent {

namespace {

// Printable ASCII from ' ' to '~', lower-case letters excluded (drawn as upper case): five
// columns per glyph, bit 0 the top row of seven.
constexpr std::uint8_t kGlyphs[][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},  //  !"
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},  // #$%
    {0x36, 0x49, 0x56, 0x20, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},  // &'(
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x2A, 0x1C, 0x7F, 0x1C, 0x2A}, {0x08, 0x08, 0x3E, 0x08, 0x08},  // )*+
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},  // ,-.
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},  // /01
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},  // 234
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},  // 567
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},  // 89:
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},  // ;<=
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},  // >?@
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},  // ABC
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x09, 0x01},  // DEF
    {0x3E, 0x41, 0x49, 0x49, 0x7A}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},  // GHI
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},  // JKL
    {0x7F, 0x02, 0x0C, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},  // MNO
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},  // PQR
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},  // STU
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x3F, 0x40, 0x38, 0x40, 0x3F}, {0x63, 0x14, 0x08, 0x14, 0x63},  // VWX
    {0x07, 0x08, 0x70, 0x08, 0x07}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},  // YZ[
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},  // \]^
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x00, 0x08, 0x36, 0x41, 0x00},  // _`{
    {0x00, 0x00, 0x7F, 0x00, 0x00}, {0x00, 0x41, 0x36, 0x08, 0x00}, {0x08, 0x04, 0x08, 0x10, 0x08},  // |}~
};

const std::uint8_t* glyph(char32_t c) {
  if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  if (c < 0x20 || c > 0x7E) c = U'?';
  std::size_t index = c - 0x20;
  if (c > U'`') index -= 26;  // '{' '|' '}' '~' follow '`' in the table
  return kGlyphs[index];
}

void blend(std::uint8_t* px, std::uint32_t colour) {
  const std::uint32_t alpha = colour >> 24;
  if (alpha == 0) return;
  const std::uint8_t src[3] = {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                               static_cast<std::uint8_t>(colour >> 16)};
  if (alpha == 255) {
    px[0] = src[0];
    px[1] = src[1];
    px[2] = src[2];
    px[3] = 255;
    return;
  }
  const std::uint32_t a = alpha * 255;
  const std::uint32_t b = (255 - alpha) * px[3];
  const std::uint32_t sum = a + b;
  if (sum == 0) {
    px[0] = px[1] = px[2] = px[3] = 0;
    return;
  }
  for (int i = 0; i < 3; ++i) px[i] = static_cast<std::uint8_t>((src[i] * a + px[i] * b + sum / 2) / sum);
  px[3] = static_cast<std::uint8_t>((sum + 127) / 255);
}

struct Clip {
  std::int64_t x0, y0, x1, y1;  // half-open
};

void fill_clipped(SchematicCanvas& c, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint32_t colour,
                  const Clip& clip) {
  const std::int64_t x0 = std::max({x, clip.x0, std::int64_t{0}});
  const std::int64_t y0 = std::max({y, clip.y0, std::int64_t{0}});
  const std::int64_t x1 = std::min({x + w, clip.x1, std::int64_t{c.width}});
  const std::int64_t y1 = std::min({y + h, clip.y1, std::int64_t{c.height}});
  for (std::int64_t py = y0; py < y1; ++py) {
    for (std::int64_t px = x0; px < x1; ++px) {
      blend(c.pixels.data() + (static_cast<std::size_t>(py) * c.width + static_cast<std::size_t>(px)) * 4, colour);
    }
  }
}

}  // namespace

core::Result<SchematicCanvas, std::string> schematic_canvas_new(std::uint32_t width, std::uint32_t height, std::uint32_t fill) {
  if (width < 1 || width > kCanvasMaxWidth || height < 1 || height > kCanvasMaxHeight) {
    return core::err(std::string("invalid schematic-canvas dimensions"));
  }
  SchematicCanvas c;
  c.width = width;
  c.height = height;
  c.pixels.resize(std::size_t{width} * height * 4);
  for (std::size_t i = 0; i < c.pixels.size(); i += 4) {
    c.pixels[i] = static_cast<std::uint8_t>(fill);
    c.pixels[i + 1] = static_cast<std::uint8_t>(fill >> 8);
    c.pixels[i + 2] = static_cast<std::uint8_t>(fill >> 16);
    c.pixels[i + 3] = static_cast<std::uint8_t>(fill >> 24);
  }
  return c;
}

void schematic_canvas_fill_rect(SchematicCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                std::uint32_t colour) {
  if (w <= 0 || h <= 0) return;
  fill_clipped(canvas, x, y, w, h, colour, Clip{0, 0, canvas.width, canvas.height});
}

void schematic_canvas_draw_text(SchematicCanvas& canvas, std::string_view text, std::int32_t x, std::int32_t y,
                                std::int32_t max_w, std::int32_t max_h, std::uint32_t colour, std::uint32_t scale) {
  const std::int64_t cell = 6 * std::int64_t{scale};
  if (max_w < 1 || max_h < 1 || scale == 0 || max_w < cell) return;
  std::vector<char32_t> chars;
  for (std::size_t i = 0; i < text.size();) chars.push_back(core::utf8_next(text, i));
  const std::size_t cells =
      static_cast<std::size_t>(std::min<std::int64_t>(max_w / cell, std::int64_t{canvas.width} / cell + 4));
  if (chars.size() > cells) {
    if (cells < 4) {
      chars.assign(cells, U'.');
    } else {
      chars.resize(cells - 3);
      chars.insert(chars.end(), 3, U'.');
    }
  }
  const Clip clip{x, y, std::int64_t{x} + max_w, std::int64_t{y} + max_h};
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::uint8_t* g = glyph(chars[i]);
    const std::int64_t gx = x + static_cast<std::int64_t>(i) * cell;
    for (int col = 0; col < 5; ++col) {
      for (int row = 0; row < 7; ++row) {
        if ((g[col] >> row & 1) == 0) continue;
        fill_clipped(canvas, gx + col * std::int64_t{scale}, y + row * std::int64_t{scale}, scale, scale, colour, clip);
      }
    }
  }
}

}  // namespace velmora::agent
