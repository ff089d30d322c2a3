#pragma once
// Pictures fetched from the network (template previews, AI result thumbnails) are measured from
// their headers before anything decodes them: at most 32 MiB of file, 8192 pixels a side and
// 2^26 pixels, so a small hostile file cannot make the decoder allocate gigabytes.

#include <cstdint>
#include <filesystem>
#include <string>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::library {

inline constexpr std::uint64_t kPictureFileLimit = 32ULL << 20;
inline constexpr std::uint32_t kPictureMaxSide = 8192;
inline constexpr std::uint64_t kPictureMaxPixels = 1ULL << 26;

// The decoded picture, or why not (too large, not a picture, a decoder error).
core::Result<core::RgbaImage, std::string> load_bounded_picture(const std::filesystem::path& path);

}  // namespace velmora::library
