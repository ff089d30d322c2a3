#include "frame.hpp"

#include <algorithm>
#include <cstring>

#include "velmora/core/log.hpp"

namespace velmora::compositor::detail {
namespace {

constexpr VkDeviceSize kUniformChunk = 64 * 1024;
// Upload images kept for reuse: a few frames' worth of planes and bitmaps.
constexpr std::size_t kUploadImageLimit = 24;
constexpr VkDeviceSize kStagingChunk = 4 * 1024 * 1024;

VkDescriptorPool make_descriptor_pool(const Device& dev) {
  const VkDescriptorPoolSize sizes[] = {
      {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1024},
      {VK_DESCRIPTOR_TYPE_SAMPLER, 512},
      {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 512},
  };
  VkDescriptorPoolCreateInfo ci{};
  ci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
  ci.maxSets = 256;
  ci.poolSizeCount = 3;
  ci.pPoolSizes = sizes;
  VkDescriptorPool p = VK_NULL_HANDLE;
  vk_check(vkCreateDescriptorPool(dev.device, &ci, nullptr, &p), "vkCreateDescriptorPool");
  return p;
}

// A sampled 2D image to upload into: an idle one of the same format and size when there is one
// (its old contents are discarded), else a new one that later frames may reuse.
std::shared_ptr<Image> upload_image(CompositorState& s, VkFormat format, std::uint32_t w, std::uint32_t h,
                                    const char* label) {
  for (const auto& img : s.upload_images) {
    if (img.use_count() == 1 && img->format == format && img->extent.width == w && img->extent.height == h) {
      img->layout = VK_IMAGE_LAYOUT_UNDEFINED;
      return img;
    }
  }
  auto img = create_image(s.dev, VK_IMAGE_TYPE_2D, format, w, h, 1,
                          VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, label);
  if (s.upload_images.size() >= kUploadImageLimit) {
    const auto idle = std::find_if(s.upload_images.begin(), s.upload_images.end(),
                                   [](const auto& i) { return i.use_count() == 1; });
    if (idle == s.upload_images.end()) return img;  // all in use: this one is not kept
    s.upload_images.erase(idle);
  }
  s.upload_images.push_back(img);
  return img;
}

}  // namespace

FrameResources::FrameResources(const std::shared_ptr<Device>& d)
    : dev(d),
      uniforms(d, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, kUniformChunk, "velmora.uniforms"),
      staging(d, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, kStagingChunk, "velmora.staging") {
  VkCommandPoolCreateInfo pci{};
  pci.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
  pci.queueFamilyIndex = dev->queue_family;
  vk_check(vkCreateCommandPool(dev->device, &pci, nullptr, &pool), "vkCreateCommandPool");
  VkCommandBufferAllocateInfo ai{};
  ai.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
  ai.commandPool = pool;
  ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  ai.commandBufferCount = 1;
  vk_check(vkAllocateCommandBuffers(dev->device, &ai, &cmd), "vkAllocateCommandBuffers");
  dev->label(VK_OBJECT_TYPE_COMMAND_BUFFER, cmd, "velmora.encoder");
  VkFenceCreateInfo fci{};
  fci.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
  vk_check(vkCreateFence(dev->device, &fci, nullptr, &fence), "vkCreateFence");
}

FrameResources::~FrameResources() {
  keep_alive.clear();
  for (VkDescriptorPool p : descriptor_pools) vkDestroyDescriptorPool(dev->device, p, nullptr);
  vkDestroyFence(dev->device, fence, nullptr);
  vkDestroyCommandPool(dev->device, pool, nullptr);
}

void FrameResources::reset() {
  vk_check(vkResetCommandPool(dev->device, pool, 0), "vkResetCommandPool");
  for (VkDescriptorPool p : descriptor_pools) vkResetDescriptorPool(dev->device, p, 0);
  descriptor_pool_in_use = 0;
  uniforms.reset();
  staging.reset();
  keep_alive.clear();
  canvas.reset();
  vk_check(vkResetFences(dev->device, 1, &fence), "vkResetFences");
}

CompositorState::~CompositorState() {
  // Wait (bounded) for retired frames; whatever never finishes is leaked with the device.
  const auto timeout = static_cast<std::uint64_t>(wait_timeout.count());
  bool abandoned = false;
  for (auto& r : retired) {
    if (vkWaitForFences(dev->device, 1, &r->fence, VK_TRUE, timeout) != VK_SUCCESS) {
      core::log_error("velmora_compositor::gpu", "GPU work never finished; leaking its resources");
      abandoned = true;
      (void)r.release();
    }
  }
  retired.clear();
  if (abandoned) {
    // The unfinished work holds its own textures and buffers (they were leaked with it), but
    // it may still run the pipelines.
    dev->abandoned_work.store(true);
    (void)pipes.release();
  }
}

FrameRecorder::FrameRecorder(CompositorState& state, std::uint32_t width, std::uint32_t height)
    : state_(state), res_(*state.frame), width_(width), height_(height) {}

VkDescriptorSet FrameRecorder::make_set(VkDescriptorSetLayout layout, std::initializer_list<DescriptorWrite> writes) {
  VkDescriptorSet set = VK_NULL_HANDLE;
  while (true) {
    if (res_.descriptor_pool_in_use == res_.descriptor_pools.size()) {
      res_.descriptor_pools.push_back(make_descriptor_pool(*state_.dev));
    }
    VkDescriptorSetAllocateInfo ai{};
    ai.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    ai.descriptorPool = res_.descriptor_pools[res_.descriptor_pool_in_use];
    ai.descriptorSetCount = 1;
    ai.pSetLayouts = &layout;
    const VkResult r = vkAllocateDescriptorSets(state_.dev->device, &ai, &set);
    if (r == VK_SUCCESS) break;
    if (r != VK_ERROR_OUT_OF_POOL_MEMORY && r != VK_ERROR_FRAGMENTED_POOL) vk_check(r, "vkAllocateDescriptorSets");
    ++res_.descriptor_pool_in_use;
  }
  std::vector<VkWriteDescriptorSet> w;
  std::vector<VkDescriptorImageInfo> images(writes.size());
  std::vector<VkDescriptorBufferInfo> buffers(writes.size());
  std::size_t i = 0;
  for (const auto& x : writes) {
    VkWriteDescriptorSet e{};
    e.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    e.dstSet = set;
    e.dstBinding = x.binding;
    e.descriptorCount = 1;
    e.descriptorType = x.type;
    if (x.type == VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER) {
      buffers[i] = {x.buffer, x.offset, x.range};
      e.pBufferInfo = &buffers[i];
    } else {
      images[i].imageView = x.view;
      images[i].sampler = x.sampler;
      images[i].imageLayout = x.type == VK_DESCRIPTOR_TYPE_SAMPLER ? VK_IMAGE_LAYOUT_UNDEFINED
                                                                    : VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
      e.pImageInfo = &images[i];
    }
    w.push_back(e);
    ++i;
  }
  vkUpdateDescriptorSets(state_.dev->device, static_cast<std::uint32_t>(w.size()), w.data(), 0, nullptr);
  return set;
}

DescriptorWrite FrameRecorder::uniform(std::uint32_t binding, const void* data, std::size_t size) {
  const auto slice = res_.uniforms.alloc(size, state_.dev->limits.minUniformBufferOffsetAlignment);
  std::memcpy(slice.data, data, size);
  DescriptorWrite w{binding, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER};
  w.buffer = slice.buffer;
  w.offset = slice.offset;
  w.range = size;
  return w;
}

std::shared_ptr<Image> FrameRecorder::upload_texture(VkImageType type, VkFormat format, std::uint32_t w,
                                                     std::uint32_t h, std::uint32_t d, const std::uint8_t* data,
                                                     std::size_t row_pitch, std::size_t texel_bytes,
                                                     const char* label) {
  const std::size_t rows = static_cast<std::size_t>(h) * d;
  // The source rows go to the staging memory as they are (stride included); the copy reads
  // them with that row length, so no CPU repacking happens.
  close();
  const std::size_t bytes = row_pitch * (rows - 1) + static_cast<std::size_t>(w) * texel_bytes;
  const auto slice = res_.staging.alloc(bytes, 16);
  std::memcpy(slice.data, data, bytes);
  auto img = type == VK_IMAGE_TYPE_2D
                 ? upload_image(state_, format, w, h, label)
                 : create_image(state_.dev, type, format, w, h, d,
                                VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, label);
  transition(res_.cmd, *img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
  VkBufferImageCopy region{};
  region.bufferOffset = slice.offset;
  region.bufferRowLength = static_cast<std::uint32_t>(row_pitch / texel_bytes);
  region.bufferImageHeight = h;
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageExtent = {w, h, d};
  vkCmdCopyBufferToImage(res_.cmd, slice.buffer, img->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
  transition(res_.cmd, *img, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  keep(img);
  return img;
}

std::shared_ptr<Image> FrameRecorder::upload_texture_with(VkFormat format, std::uint32_t w, std::uint32_t h,
                                                          std::size_t texel_bytes, const char* label,
                                                          const std::function<void(std::uint8_t*)>& fill) {
  close();
  const std::size_t bytes = static_cast<std::size_t>(w) * h * texel_bytes;
  const auto slice = res_.staging.alloc(bytes, 16);
  fill(slice.data);
  auto img = upload_image(state_, format, w, h, label);
  transition(res_.cmd, *img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
  VkBufferImageCopy region{};
  region.bufferOffset = slice.offset;
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageExtent = {w, h, 1};
  vkCmdCopyBufferToImage(res_.cmd, slice.buffer, img->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
  transition(res_.cmd, *img, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  keep(img);
  return img;
}

void FrameRecorder::sample(Image& image) {
  close();
  transition(res_.cmd, image, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
}

void FrameRecorder::close() {
  if (open_ == nullptr) return;
  vkCmdEndRendering(res_.cmd);
  open_ = nullptr;
}

void FrameRecorder::begin_rendering(Image& target, const std::optional<std::array<float, 4>>& clear) {
  close();
  transition(res_.cmd, target, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
  VkRenderingAttachmentInfo att{};
  att.sType = VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO;
  att.imageView = target.view;
  att.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
  att.loadOp = clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
  att.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
  if (clear) {
    for (std::size_t i = 0; i < 4; ++i) att.clearValue.color.float32[i] = (*clear)[i];
  }
  VkRenderingInfo ri{};
  ri.sType = VK_STRUCTURE_TYPE_RENDERING_INFO;
  ri.renderArea = {{0, 0}, {target.extent.width, target.extent.height}};
  ri.layerCount = 1;
  ri.colorAttachmentCount = 1;
  ri.pColorAttachments = &att;
  vkCmdBeginRendering(res_.cmd, &ri);
  // Negative height: clip-space +y is up, as the layer and pass maths assume.
  VkViewport vp{};
  vp.x = 0.0f;
  vp.y = static_cast<float>(target.extent.height);
  vp.width = static_cast<float>(target.extent.width);
  vp.height = -static_cast<float>(target.extent.height);
  vp.minDepth = 0.0f;
  vp.maxDepth = 1.0f;
  vkCmdSetViewport(res_.cmd, 0, 1, &vp);
  VkRect2D scissor{{0, 0}, {target.extent.width, target.extent.height}};
  vkCmdSetScissor(res_.cmd, 0, 1, &scissor);
}

void FrameRecorder::draw(Image& target, const std::optional<std::array<float, 4>>& clear, VkPipeline pipeline,
                         VkPipelineLayout layout, VkDescriptorSet set) {
  begin_rendering(target, clear);
  vkCmdBindPipeline(res_.cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
  vkCmdBindDescriptorSets(res_.cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, 1, &set, 0, nullptr);
  vkCmdDraw(res_.cmd, 6, 1, 0, 0);
  vkCmdEndRendering(res_.cmd);
}

void FrameRecorder::draw_in_open(Image& target, VkPipeline pipeline, VkPipelineLayout layout, VkDescriptorSet set) {
  if (open_ != &target) {
    begin_rendering(target, std::nullopt);
    open_ = &target;
  }
  vkCmdBindPipeline(res_.cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
  vkCmdBindDescriptorSets(res_.cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, 1, &set, 0, nullptr);
  vkCmdDraw(res_.cmd, 6, 1, 0, 0);
}

void FrameRecorder::clear_open(Image& target, const std::array<float, 4>& clear) {
  begin_rendering(target, clear);
  open_ = &target;
}

}  // namespace velmora::compositor::detail
