#pragma once
// RAII wrappers for the Vulkan buffers and images the compositor makes, a bump allocator over
// host-visible buffers for per-frame uniforms and uploads, and the image layout barrier.

#include <vulkan/vulkan.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "vk_device.hpp"

namespace velmora::compositor::detail {

struct Buffer {
  std::shared_ptr<Device> dev;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  std::uint8_t* mapped = nullptr;
  VkDeviceSize size = 0;
  bool coherent = true;
  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  ~Buffer();
};

// Host-visible and persistently mapped; `readback` prefers cached memory.
std::unique_ptr<Buffer> create_host_buffer(const std::shared_ptr<Device>& dev, VkDeviceSize size,
                                           VkBufferUsageFlags usage, bool readback, const char* label);

struct Image {
  std::shared_ptr<Device> dev;
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkImageView view = VK_NULL_HANDLE;
  VkFormat format = VK_FORMAT_UNDEFINED;
  VkExtent3D extent{};
  VkImageLayout layout = VK_IMAGE_LAYOUT_UNDEFINED;
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image();
};

// Device-local, one mip level, one sample, with its default view.
std::shared_ptr<Image> create_image(const std::shared_ptr<Device>& dev, VkImageType type, VkFormat format,
                                    std::uint32_t w, std::uint32_t h, std::uint32_t d, VkImageUsageFlags usage,
                                    const char* label);

// Moves an image into `layout`, ordering it after every earlier use (also when the layout does
// not change, so consecutive passes on one target never race).
void transition(VkCommandBuffer cmd, Image& image, VkImageLayout layout);

// Bump allocation over a list of host-visible chunks; reset() at the start of each frame.
class Arena {
 public:
  Arena(std::shared_ptr<Device> dev, VkBufferUsageFlags usage, VkDeviceSize chunk, const char* label);
  struct Slice {
    VkBuffer buffer;
    VkDeviceSize offset;
    std::uint8_t* data;
  };
  Slice alloc(VkDeviceSize size, VkDeviceSize align);
  void reset();

 private:
  std::shared_ptr<Device> dev_;
  VkBufferUsageFlags usage_;
  VkDeviceSize chunk_;
  const char* label_;
  std::vector<std::unique_ptr<Buffer>> chunks_;
  std::size_t current_ = 0;
  VkDeviceSize offset_ = 0;
};

}  // namespace velmora::compositor::detail
