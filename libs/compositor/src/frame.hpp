#pragma once
// The state kept by a Compositor between frames, and the recorder that one frame's commands go
// through.

#include <vulkan/vulkan.h>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pipelines.hpp"
#include "velmora/compositor/compositor.hpp"
#include "vk_resources.hpp"

namespace velmora::compositor::detail {

struct CanvasTarget {
  std::shared_ptr<Image> texture;
  std::unique_ptr<Buffer> readback;
  std::uint32_t width = 0, height = 0, padded_row = 0;
};

struct OffscreenPool {
  std::array<std::shared_ptr<Image>, 3> textures;  // a, b, c
  std::uint32_t width = 0, height = 0;
};

struct LutTexture {
  std::shared_ptr<Image> texture;
  std::uint32_t size = 0;
  std::array<float, 3> domain_min{}, domain_max{};
};

// Everything one frame's commands use; reused by the next frame once the GPU is done with it,
// or retired (kept alive untouched) when the GPU did not finish within the wait timeout.
struct FrameResources {
  std::shared_ptr<Device> dev;
  VkCommandPool pool = VK_NULL_HANDLE;
  VkCommandBuffer cmd = VK_NULL_HANDLE;
  VkFence fence = VK_NULL_HANDLE;
  std::vector<VkDescriptorPool> descriptor_pools;
  std::size_t descriptor_pool_in_use = 0;
  Arena uniforms;
  Arena staging;
  std::vector<std::shared_ptr<const void>> keep_alive;
  // Retired frames keep the canvas target their copy writes into.
  std::shared_ptr<CanvasTarget> canvas;
  // The NV12 output's buffer and descriptor set of this frame (nv12_output.cpp), kept between
  // uses so that frames in flight never share one.
  std::shared_ptr<void> nv12;

  explicit FrameResources(const std::shared_ptr<Device>& d);
  FrameResources(const FrameResources&) = delete;
  FrameResources& operator=(const FrameResources&) = delete;
  ~FrameResources();
  void reset();
};

struct Nv12Output;

struct CompositorState {
  std::shared_ptr<Device> dev;
  std::unique_ptr<Pipelines> pipes;
  std::shared_ptr<CanvasTarget> canvas;
  std::shared_ptr<OffscreenPool> offscreen;
  // The image holding the last recorded frame: the canvas, or the offscreen texture a final
  // canvas-wide grade left it in.
  std::shared_ptr<Image> result;
  std::unordered_map<std::string, std::shared_ptr<LutTexture>> luts;
  std::unique_ptr<FrameResources> frame;  // the frame being recorded
  // Submitted frames not yet read back, oldest first, each with its ticket number; and frames
  // read back whose resources wait for reuse.
  std::deque<std::pair<std::uint64_t, std::unique_ptr<FrameResources>>> in_flight;
  std::vector<std::unique_ptr<FrameResources>> spare;
  std::uint64_t next_ticket = 1;
  std::vector<std::unique_ptr<FrameResources>> retired;
  std::chrono::nanoseconds wait_timeout{};
  std::shared_ptr<Nv12Output> nv12;  // made on the first NV12 frame
  // 2D images that layers are uploaded into, reused by later frames once no frame holds them, so
  // a video's planes do not cost a new image and fresh memory every frame.
  std::vector<std::shared_ptr<Image>> upload_images;
  FrameStats stats;

  ~CompositorState();
};

struct DescriptorWrite {
  std::uint32_t binding;
  VkDescriptorType type;
  VkImageView view = VK_NULL_HANDLE;
  VkSampler sampler = VK_NULL_HANDLE;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceSize offset = 0;
  VkDeviceSize range = 0;
};

inline DescriptorWrite texture_at(std::uint32_t binding, const Image& image) {
  DescriptorWrite w{binding, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE};
  w.view = image.view;
  return w;
}

inline DescriptorWrite sampler_at(std::uint32_t binding, VkSampler sampler) {
  DescriptorWrite w{binding, VK_DESCRIPTOR_TYPE_SAMPLER};
  w.sampler = sampler;
  return w;
}

class FrameRecorder {
 public:
  FrameRecorder(CompositorState& state, std::uint32_t width, std::uint32_t height);

  Device& dev() { return *state_.dev; }
  const Pipelines& pipes() const { return *state_.pipes; }
  CompositorState& state() { return state_; }
  VkCommandBuffer cmd() const { return res_.cmd; }
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }

  // A descriptor set of `layout` with the writes applied.
  VkDescriptorSet make_set(VkDescriptorSetLayout layout, std::initializer_list<DescriptorWrite> writes);
  // Copies `size` bytes into this frame's uniform memory; returns a write for `binding`.
  DescriptorWrite uniform(std::uint32_t binding, const void* data, std::size_t size);
  template <class T>
  DescriptorWrite uniform(std::uint32_t binding, const T& block) {
    return uniform(binding, &block, sizeof(T));
  }

  // Uploads tightly described texel rows (row_pitch bytes apart) into a new sampled image.
  std::shared_ptr<Image> upload_texture(VkImageType type, VkFormat format, std::uint32_t w, std::uint32_t h,
                                        std::uint32_t d, const std::uint8_t* data, std::size_t row_pitch,
                                        std::size_t texel_bytes, const char* label);
  // As upload_texture but lets the caller fill the staging bytes (w × h × texel, packed).
  std::shared_ptr<Image> upload_texture_with(VkFormat format, std::uint32_t w, std::uint32_t h,
                                             std::size_t texel_bytes, const char* label,
                                             const std::function<void(std::uint8_t*)>& fill);

  void keep(std::shared_ptr<const void> object) { res_.keep_alive.push_back(std::move(object)); }

  void sample(Image& image);
  // One render pass on `target`: clear to `clear` (or keep its contents when absent), bind,
  // draw 6 vertices, end.
  void draw(Image& target, const std::optional<std::array<float, 4>>& clear, VkPipeline pipeline,
            VkPipelineLayout layout, VkDescriptorSet set);
  // Draws onto `target` keeping its contents, in the render pass already open on it when there
  // is one (consecutive plain layers share one pass on the canvas).
  void draw_in_open(Image& target, VkPipeline pipeline, VkPipelineLayout layout, VkDescriptorSet set);
  // Clears `target` and leaves the pass open for draw_in_open.
  void clear_open(Image& target, const std::array<float, 4>& clear);
  // Ends the open pass, if any; every barrier, copy and other pass does this first.
  void close();

 private:
  void begin_rendering(Image& target, const std::optional<std::array<float, 4>>& clear);
  Image* open_ = nullptr;

  CompositorState& state_;
  FrameResources& res_;
  std::uint32_t width_, height_;
};

}  // namespace velmora::compositor::detail
