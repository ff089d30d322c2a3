#pragma once
// JPEG reading through libjpeg-turbo: the frame header alone, or the picture as straight RGBA8.
// At most 16384 pixels either way; grey and colour pictures are accepted, CMYK and YCCK are not.

#include <cstdint>
#include <span>
#include <string>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::media {

inline constexpr std::uint32_t kJpegMaxSide = 16384;

struct JpegFailure {
  enum class Kind : std::uint8_t { Header, Data, Colourspace };
  Kind kind;
  std::string message;  // the reason, or the colour space's name
};

struct JpegSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

core::Result<JpegSize, JpegFailure> jpeg_size(std::span<const std::uint8_t> bytes);
core::Result<core::RgbaImage, JpegFailure> jpeg_decode(std::span<const std::uint8_t> bytes);

}  // namespace velmora::media
