#pragma once
// Stream information of a video stream: colour tags, rotation, visible rectangle, frame rate.

#include <cstdint>
#include <string>

#include "ffmpeg.hpp"
#include "velmora/media/frame.hpp"

namespace velmora::media {

// FFmpeg's colour description mapped to Velmora's codes (see ColourTags).
ColourTags colour_tags_from(AVColorRange range, AVColorTransferCharacteristic transfer, AVColorSpace matrix,
                            AVColorPrimaries primaries) noexcept;

// The visible rectangle of a coded picture after cropping `left`, `top`, `right`, `bottom`;
// the whole picture when the crop leaves nothing.
VisibleRect visible_rect(std::uint32_t width, std::uint32_t height, std::uint64_t left, std::uint64_t top,
                         std::uint64_t right, std::uint64_t bottom) noexcept;

// Quarter turns clockwise that display the stream upright (0 when none or not a multiple of 90°).
std::uint8_t stream_rotation(const AVStream* stream) noexcept;

// The nominal frame rate: the base rate (unless it is more than twice the average), else the
// average, else 30/1.
core::Rational stream_frame_rate(const AVStream* stream) noexcept;

// Nv12, or P010 for sources deeper than 8 bits.
PixelFormat output_format_for(int av_pixel_format) noexcept;

}  // namespace velmora::media
