#include "letterbox.hpp"

#include <algorithm>
#include <cstring>

namespace velmora::library {

core::RgbaImage letterbox(core::RgbaImage picture, std::uint32_t width, std::uint32_t height, models::Rgb background) {
  if (picture.width == width && picture.height == height) return picture;
  core::RgbaImage box = core::rgba_image_zeroed(width, height);
  for (std::size_t i = 0; i + 3 < box.pixels.size(); i += 4) {
    box.pixels[i] = background.r;
    box.pixels[i + 1] = background.g;
    box.pixels[i + 2] = background.b;
    box.pixels[i + 3] = 255;
  }
  const std::uint32_t w = std::min(width, picture.width);
  const std::uint32_t h = std::min(height, picture.height);
  const std::uint32_t sx = (picture.width - w) / 2;
  const std::uint32_t sy = (picture.height - h) / 2;
  const std::uint32_t dx = (width - w) / 2;
  const std::uint32_t dy = (height - h) / 2;
  if (picture.pixels.size() < std::size_t{picture.width} * picture.height * 4) return box;
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* src = picture.pixels.data() + (std::size_t{sy + y} * picture.width + sx) * 4;
    std::uint8_t* dst = box.pixels.data() + (std::size_t{dy + y} * width + dx) * 4;
    std::memcpy(dst, src, std::size_t{w} * 4);
  }
  return box;
}

}  // namespace velmora::library
