#pragma once
// Decoded frames turned into output pictures on the CPU, for frames that need no compositing:
// the visible part of an NV12 frame scaled into an RGBA8 picture (decoded with the frame's own
// matrix and range, as the compositor decodes it) or into NV12 planes of another size. A
// converter keeps its scaling set-up between calls of the same shape; one thread at a time.

#include <cstdint>
#include <memory>
#include <span>

#include "velmora/core/byte_pool.hpp"
#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/media/frame.hpp"

namespace velmora::media {

// An 8-bit NV12 frame in memory, upright, with an even visible rectangle: what the converter
// and the encoder take without the compositor.
bool is_plain_nv12(const DecodedFrame& frame) noexcept;
// Its pixels are BT.709 limited range already (untagged streams count as BT.709): the encoder
// can take them without a colour conversion.
bool is_bt709_limited(const DecodedFrame& frame) noexcept;

class FrameConverter {
 public:
  FrameConverter();
  FrameConverter(FrameConverter&&) noexcept;
  FrameConverter& operator=(FrameConverter&&) noexcept;
  ~FrameConverter();

  // `frame` must be plain NV12; `out` holds width × height × 4 bytes (alpha 255).
  core::Result<void, core::DecodeError> to_rgba(const DecodedFrame& frame, std::uint32_t width,
                                                std::uint32_t height, std::span<std::uint8_t> out);
  // `frame` must be plain NV12; the result is an NV12 frame of exactly width × height (both
  // even) whose planes come from `pool`, with the source's colour tags and time.
  core::Result<DecodedFrame, core::DecodeError> to_nv12(const DecodedFrame& frame, std::uint32_t width,
                                                        std::uint32_t height,
                                                        const std::shared_ptr<core::BytePool>& pool);

 private:
  struct Contexts;
  std::unique_ptr<Contexts> contexts_;
};

}  // namespace velmora::media
