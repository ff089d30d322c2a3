#pragma once
// Rendered frames to PNG bytes and PNG bytes back to a preview-sized image.

#include <cstdint>
#include <span>
#include <vector>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/render/error.hpp"

namespace velmora::render {

inline constexpr std::uint32_t kPngPreviewMaxSide = 2048;
inline constexpr std::uint64_t kPngPreviewMaxPixels = 4'194'304;
inline constexpr std::size_t kPngDecodeMemoryLimit = 25'165'824;

core::Result<std::vector<std::uint8_t>, RenderError> encode_rgba_png(const core::RgbaImage& image);
core::Result<core::RgbaImage, RenderError> decode_png_to_rgba(std::span<const std::uint8_t> bytes);

}  // namespace velmora::render
