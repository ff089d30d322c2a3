#pragma once
// Our own APNG reader over the PNG chunk structure (the system libpng has no APNG support): it
// splits an animated PNG into standalone PNG streams, one per image, for libpng to decode.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "velmora/core/result.hpp"

namespace velmora::media {

struct ApngFrameControl {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint16_t delay_num = 0;
  std::uint16_t delay_den = 0;
  std::uint8_t dispose = 0;  // 0 none, 1 background, 2 previous
  std::uint8_t blend = 0;    // 0 source, 1 over
};

struct ApngImage {
  std::optional<ApngFrameControl> control;
  std::vector<std::uint8_t> png;  // a complete PNG stream of this image alone
};

struct ApngFile {
  bool animated = false;        // an acTL chunk came before the image data
  std::uint32_t frame_count = 0;  // as acTL announces it
  std::vector<ApngImage> images;  // the default image first, then each later frame
};

// Splits `bytes`; the error is the reason alone ("truncated chunk", "CRC error in fdAT", ...).
core::Result<ApngFile, std::string> split_apng(std::span<const std::uint8_t> bytes);

}  // namespace velmora::media
