#include "vk_resources.hpp"

#include <algorithm>

#include "velmora/core/log.hpp"

namespace velmora::compositor::detail {
namespace {

std::uint32_t find_memory(const Device& dev, std::uint32_t bits, VkMemoryPropertyFlags want,
                          VkMemoryPropertyFlags fallback) {
  for (VkMemoryPropertyFlags flags : {want, fallback}) {
    for (std::uint32_t i = 0; i < dev.memory.memoryTypeCount; ++i) {
      if ((bits & (1u << i)) != 0 && (dev.memory.memoryTypes[i].propertyFlags & flags) == flags) return i;
    }
  }
  core::fatal("velmora_compositor::gpu", "no suitable GPU memory type");
}

}  // namespace

Buffer::~Buffer() {
  if (!dev) return;
  if (buffer != VK_NULL_HANDLE) vkDestroyBuffer(dev->device, buffer, nullptr);
  if (memory != VK_NULL_HANDLE) vkFreeMemory(dev->device, memory, nullptr);
}

std::unique_ptr<Buffer> create_host_buffer(const std::shared_ptr<Device>& dev, VkDeviceSize size,
                                           VkBufferUsageFlags usage, bool readback, const char* label) {
  auto b = std::make_unique<Buffer>();
  b->dev = dev;
  b->size = size;
  VkBufferCreateInfo bci{};
  bci.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
  bci.size = size;
  bci.usage = usage;
  bci.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  vk_check(vkCreateBuffer(dev->device, &bci, nullptr, &b->buffer), "vkCreateBuffer");
  dev->label(VK_OBJECT_TYPE_BUFFER, b->buffer, label);
  VkMemoryRequirements req;
  vkGetBufferMemoryRequirements(dev->device, b->buffer, &req);
  const VkMemoryPropertyFlags coherent = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
  const VkMemoryPropertyFlags want = readback ? (coherent | VK_MEMORY_PROPERTY_HOST_CACHED_BIT) : coherent;
  const std::uint32_t type = find_memory(*dev, req.memoryTypeBits, want, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT);
  b->coherent = (dev->memory.memoryTypes[type].propertyFlags & VK_MEMORY_PROPERTY_HOST_COHERENT_BIT) != 0;
  VkMemoryAllocateInfo mai{};
  mai.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
  mai.allocationSize = req.size;
  mai.memoryTypeIndex = type;
  vk_check(vkAllocateMemory(dev->device, &mai, nullptr, &b->memory), "vkAllocateMemory");
  vk_check(vkBindBufferMemory(dev->device, b->buffer, b->memory, 0), "vkBindBufferMemory");
  void* p = nullptr;
  vk_check(vkMapMemory(dev->device, b->memory, 0, VK_WHOLE_SIZE, 0, &p), "vkMapMemory");
  b->mapped = static_cast<std::uint8_t*>(p);
  return b;
}

Image::~Image() {
  if (!dev) return;
  if (view != VK_NULL_HANDLE) vkDestroyImageView(dev->device, view, nullptr);
  if (image != VK_NULL_HANDLE) vkDestroyImage(dev->device, image, nullptr);
  if (memory != VK_NULL_HANDLE) vkFreeMemory(dev->device, memory, nullptr);
}

std::shared_ptr<Image> create_image(const std::shared_ptr<Device>& dev, VkImageType type, VkFormat format,
                                    std::uint32_t w, std::uint32_t h, std::uint32_t d, VkImageUsageFlags usage,
                                    const char* label) {
  auto img = std::make_shared<Image>();
  img->dev = dev;
  img->format = format;
  img->extent = {w, h, d};
  VkImageCreateInfo ici{};
  ici.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
  ici.imageType = type;
  ici.format = format;
  ici.extent = img->extent;
  ici.mipLevels = 1;
  ici.arrayLayers = 1;
  ici.samples = VK_SAMPLE_COUNT_1_BIT;
  ici.tiling = VK_IMAGE_TILING_OPTIMAL;
  ici.usage = usage;
  ici.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  ici.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  vk_check(vkCreateImage(dev->device, &ici, nullptr, &img->image), "vkCreateImage");
  dev->label(VK_OBJECT_TYPE_IMAGE, img->image, label);
  VkMemoryRequirements req;
  vkGetImageMemoryRequirements(dev->device, img->image, &req);
  VkMemoryAllocateInfo mai{};
  mai.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
  mai.allocationSize = req.size;
  mai.memoryTypeIndex = find_memory(*dev, req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, 0);
  vk_check(vkAllocateMemory(dev->device, &mai, nullptr, &img->memory), "vkAllocateMemory");
  vk_check(vkBindImageMemory(dev->device, img->image, img->memory, 0), "vkBindImageMemory");
  VkImageViewCreateInfo vci{};
  vci.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
  vci.image = img->image;
  vci.viewType = type == VK_IMAGE_TYPE_3D ? VK_IMAGE_VIEW_TYPE_3D : VK_IMAGE_VIEW_TYPE_2D;
  vci.format = format;
  vci.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  vk_check(vkCreateImageView(dev->device, &vci, nullptr, &img->view), "vkCreateImageView");
  return img;
}

void transition(VkCommandBuffer cmd, Image& image, VkImageLayout layout) {
  VkImageMemoryBarrier2 b{};
  b.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2;
  b.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  b.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
  b.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  b.dstAccessMask = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
  b.oldLayout = image.layout;
  b.newLayout = layout;
  b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.image = image.image;
  b.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  VkDependencyInfo dep{};
  dep.sType = VK_STRUCTURE_TYPE_DEPENDENCY_INFO;
  dep.imageMemoryBarrierCount = 1;
  dep.pImageMemoryBarriers = &b;
  vkCmdPipelineBarrier2(cmd, &dep);
  image.layout = layout;
}

Arena::Arena(std::shared_ptr<Device> dev, VkBufferUsageFlags usage, VkDeviceSize chunk, const char* label)
    : dev_(std::move(dev)), usage_(usage), chunk_(chunk), label_(label) {}

Arena::Slice Arena::alloc(VkDeviceSize size, VkDeviceSize align) {
  align = std::max<VkDeviceSize>(align, 4);
  while (true) {
    if (current_ < chunks_.size()) {
      const VkDeviceSize start = (offset_ + align - 1) / align * align;
      if (start + size <= chunks_[current_]->size) {
        offset_ = start + size;
        return {chunks_[current_]->buffer, start, chunks_[current_]->mapped + start};
      }
      ++current_;
      offset_ = 0;
      continue;
    }
    chunks_.push_back(create_host_buffer(dev_, std::max(chunk_, size), usage_, false, label_));
    current_ = chunks_.size() - 1;
    offset_ = 0;
  }
}

void Arena::reset() {
  current_ = 0;
  offset_ = 0;
}

}  // namespace velmora::compositor::detail
