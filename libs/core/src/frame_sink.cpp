#include "velmora/core/frame_sink.hpp"

namespace velmora::core {

std::span<std::uint8_t> RgbaFrameSink::allocate(std::uint32_t w, std::uint32_t h) {
  bytes = std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0);
  width = w;
  height = h;
  return bytes;
}

}  // namespace velmora::core
