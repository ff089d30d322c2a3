#pragma once
// Where a rendered frame goes: RGBA8 rows, top first, packed, premultiplied colour; or NV12
// planes for a frame that goes on to the encoder.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora::core {

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // A writable area of exactly width × height × 4 bytes.
  virtual std::span<std::uint8_t> allocate(std::uint32_t width, std::uint32_t height) = 0;
};

// Where a frame goes as NV12: `height` rows of luma, then `height / 2` rows of interleaved U, V
// pairs, each plane with its own row stride (at least `width` bytes).
struct Nv12Planes {
  std::span<std::uint8_t> luma;
  std::size_t luma_stride = 0;
  std::span<std::uint8_t> chroma;
  std::size_t chroma_stride = 0;
};

class Nv12FrameSink {
 public:
  virtual ~Nv12FrameSink() = default;
  // Writable planes for an even width × height frame.
  virtual Nv12Planes allocate(std::uint32_t width, std::uint32_t height) = 0;
};

// A CPU buffer: each allocate replaces the bytes with width × height × 4 zeros.
class RgbaFrameSink final : public FrameSink {
 public:
  std::span<std::uint8_t> allocate(std::uint32_t width, std::uint32_t height) override;

  std::vector<std::uint8_t> bytes;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

}  // namespace velmora::core
