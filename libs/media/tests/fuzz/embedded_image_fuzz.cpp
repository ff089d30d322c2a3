// Downloaded thumbnails, stickers and generated pictures arrive as untrusted bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "velmora/media/image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)velmora::media::decode_embedded_image(bytes);
  (void)velmora::media::decode_embedded_animation(bytes);
  return 0;
}
