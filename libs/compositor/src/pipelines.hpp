#pragma once
// Every pipeline, descriptor set layout and sampler of the compositor, built once.

#include <vulkan/vulkan.h>

#include <array>
#include <memory>
#include <string_view>

#include "vk_device.hpp"

namespace velmora::compositor::detail {

enum class LayerPipelineKind : std::uint8_t { Yuv, YuvFx, Rgba, RgbaFx, Solid, Sdf };
inline constexpr std::size_t kLayerPipelineCount = 6;

enum class Blend : std::uint8_t { Straight, Premultiplied, Replace };

struct PipelineEntry {
  VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;  // borrowed for effect pipelines
  VkPipelineLayout layout = VK_NULL_HANDLE;
  VkPipeline pipeline = VK_NULL_HANDLE;
};

struct Pipelines {
  std::shared_ptr<Device> dev;
  std::array<PipelineEntry, kLayerPipelineCount> layer{};
  VkSampler layer_sampler = VK_NULL_HANDLE;

  // Effect passes.
  VkDescriptorSetLayout effect_set = VK_NULL_HANDLE, transition_set = VK_NULL_HANDLE,
                        blit_set = VK_NULL_HANDLE, lut_set = VK_NULL_HANDLE;
  VkPipelineLayout effect_layout = VK_NULL_HANDLE, transition_layout = VK_NULL_HANDLE,
                   blit_layout = VK_NULL_HANDLE, lut_layout = VK_NULL_HANDLE;
  VkPipeline passthrough = VK_NULL_HANDLE, blur_h = VK_NULL_HANDLE, blur_v = VK_NULL_HANDLE,
             vignette = VK_NULL_HANDLE, pixelate = VK_NULL_HANDLE, crossfade = VK_NULL_HANDLE,
             wipe = VK_NULL_HANDLE, canvas_grade = VK_NULL_HANDLE, lut = VK_NULL_HANDLE,
             blit = VK_NULL_HANDLE, blit_replace = VK_NULL_HANDLE;
  VkSampler effect_sampler = VK_NULL_HANDLE;

  Pipelines() = default;
  Pipelines(const Pipelines&) = delete;
  Pipelines& operator=(const Pipelines&) = delete;
  ~Pipelines();
};

std::unique_ptr<Pipelines> build_pipelines(const std::shared_ptr<Device>& dev);

// A module of the embedded shaders by name ("blit.frag"); a missing one stops the program.
VkShaderModule load_shader_module(const Device& dev, std::string_view name);

}  // namespace velmora::compositor::detail
