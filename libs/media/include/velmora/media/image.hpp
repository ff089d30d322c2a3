#pragma once
// Still and animated images as straight-alpha RGBA. PNG and JPEG decode as stills; GIF and APNG
// as animations of full-canvas frames. Containers are told by their signature, never by a name.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/media/probe.hpp"

namespace velmora::media {

inline constexpr std::uint32_t kAnimationMaxSide = 1024;
inline constexpr std::size_t kAnimationMaxFrames = 256;
inline constexpr std::uint32_t kStillFrameDelayMs = 100;

struct AnimationFrame {
  core::RgbaImage image;  // the whole canvas after this frame
  std::uint32_t delay_ms = 0;
};

enum class FrameBlend : std::uint8_t { Source, Over };
enum class FrameDisposal : std::uint8_t { None, Background, Previous };

struct FrameRect {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

core::Result<core::RgbaImage, core::DecodeError> load_still_image(const std::string& path);
core::Result<core::RgbaImage, core::DecodeError> decode_embedded_image(std::span<const std::uint8_t> bytes);
// A non-empty list of at most kAnimationMaxFrames frames.
core::Result<std::vector<AnimationFrame>, core::DecodeError> decode_embedded_animation(
    std::span<const std::uint8_t> bytes);

core::Result<core::RgbaImage, core::DecodeError> decode_still_file(const std::string& path, ImageContainer kind);
core::Result<core::RgbaImage, core::DecodeError> decode_image_bytes(std::span<const std::uint8_t> bytes,
                                                                    ImageContainer kind);
core::Result<core::RgbaImage, core::DecodeError> decode_jpeg_bytes(std::span<const std::uint8_t> bytes,
                                                                   const std::string& label);

// A transparent canvas of at most kAnimationMaxSide per side.
core::Result<core::RgbaImage, core::DecodeError> new_animation_canvas(std::uint32_t width, std::uint32_t height);
// Draws `pixels` (rect.width × rect.height RGBA, clipped to the canvas) with `blend`, returns a
// copy of the canvas as the frame's image, then disposes of the frame's area on the canvas.
core::RgbaImage composite_animation_frame(core::RgbaImage& canvas, const FrameRect& rect,
                                          std::span<const std::uint8_t> pixels, FrameBlend blend,
                                          FrameDisposal disposal);

}  // namespace velmora::media
