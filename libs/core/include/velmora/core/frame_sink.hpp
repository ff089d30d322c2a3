#pragma once
// Where a rendered frame goes: RGBA8 rows, top first, packed, premultiplied colour.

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

// A CPU buffer: each allocate replaces the bytes with width × height × 4 zeros.
class RgbaFrameSink final : public FrameSink {
 public:
  std::span<std::uint8_t> allocate(std::uint32_t width, std::uint32_t height) override;

  std::vector<std::uint8_t> bytes;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

}  // namespace velmora::core
