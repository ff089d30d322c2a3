#include "velmora/core/image.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace velmora::core {

RgbaImage rgba_image_zeroed(std::uint32_t width, std::uint32_t height) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
  if (pixels == 0) return image;
  if (pixels > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / 4) {
    std::fputs("out of memory: image too large\n", stderr);
    std::abort();
  }
  try {
    image.pixels.assign(static_cast<std::size_t>(pixels * 4), 0);
  } catch (const std::bad_alloc&) {
    std::fputs("out of memory: image allocation failed\n", stderr);
    std::abort();
  } catch (const std::length_error&) {
    std::fputs("out of memory: image too large\n", stderr);
    std::abort();
  }
  return image;
}

std::string DecodeError::display() const {
  switch (kind) {
    case Kind::Open: return "failed to open source: " + message;
    case Kind::Io: return "source i/o error: " + message;
    case Kind::Decode: return "decode failed: " + message;
    case Kind::Seek: return "seek failed: " + message;
    case Kind::Unsupported: return "unsupported: " + message;
  }
  return message;
}

std::string EncodeError::display() const {
  switch (kind) {
    case Kind::Start: return "failed to start encoder: " + message;
    case Kind::Encode: return "encode failed: " + message;
    case Kind::Unsupported: return "unsupported: " + message;
  }
  return message;
}

std::uint8_t quarter_turns_from_degrees(std::int32_t degrees) noexcept {
  std::int32_t r = degrees % 360;
  if (r < 0) r += 360;
  switch (r) {
    case 0: return 0;
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return kRotationUnknown;
  }
}

}  // namespace velmora::core
