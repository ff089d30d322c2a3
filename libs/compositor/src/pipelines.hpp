#pragma once
// Every pipeline, descriptor set layout and sampler of the compositor, built once.

#include <vulkan/vulkan.h>

#include <array>
#include <memory>
#include <string_view>

#include "velmora/compositor/effects.hpp"
#include "vk_device.hpp"

namespace velmora::compositor::detail {

// YuvPlain: an NV12 frame with neither a grade nor a key or mask (layer_yuv.glsl says why).
enum class LayerPipelineKind : std::uint8_t { Yuv, YuvFx, Rgba, RgbaFx, Solid, Sdf, YuvPlain };
inline constexpr std::size_t kLayerPipelineCount = 7;

enum class Blend : std::uint8_t { Straight, Premultiplied, Replace };

// What a full-canvas pass binds (see pass_table.def).
enum class PassLayout : std::uint8_t { Effect, Transition, Lut, Blit };
inline constexpr std::size_t kPassLayoutCount = 4;

struct PassRow {
  const char* name;  // "blur_h": the fragment shader blur_h.frag, the label velmora.blur_h
  PassLayout layout;
  Blend blend;
};
// Indexed by EffectShader.
inline constexpr std::array<PassRow, kEffectShaderCount> kPassRows{{
#define VELMORA_PASS(shader, name, source, define, layout, blend) {#name, PassLayout::layout, Blend::blend},
#include "velmora/compositor/pass_table.def"
}};

struct PipelineEntry {
  VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;  // borrowed for effect pipelines
  VkPipelineLayout layout = VK_NULL_HANDLE;
  VkPipeline pipeline = VK_NULL_HANDLE;
};

struct Pipelines {
  std::shared_ptr<Device> dev;
  std::array<PipelineEntry, kLayerPipelineCount> layer{};
  VkSampler layer_sampler = VK_NULL_HANDLE;

  // Full-canvas passes: one descriptor set layout and pipeline layout per PassLayout, one
  // pipeline per row of pass_table.def.
  std::array<VkDescriptorSetLayout, kPassLayoutCount> pass_set{};
  std::array<VkPipelineLayout, kPassLayoutCount> pass_layout{};
  std::array<VkPipeline, kEffectShaderCount> pass{};
  VkSampler effect_sampler = VK_NULL_HANDLE;

  Pipelines() = default;
  Pipelines(const Pipelines&) = delete;
  Pipelines& operator=(const Pipelines&) = delete;
  ~Pipelines();

  VkPipeline pipeline(EffectShader shader) const { return pass[static_cast<std::size_t>(shader)]; }
  VkDescriptorSetLayout set_layout(EffectShader shader) const {
    return pass_set[static_cast<std::size_t>(kPassRows[static_cast<std::size_t>(shader)].layout)];
  }
  VkPipelineLayout pipeline_layout(EffectShader shader) const {
    return pass_layout[static_cast<std::size_t>(kPassRows[static_cast<std::size_t>(shader)].layout)];
  }
};

std::unique_ptr<Pipelines> build_pipelines(const std::shared_ptr<Device>& dev);

// A module of the embedded shaders by name ("blit.frag"); a missing one stops the program.
VkShaderModule load_shader_module(const Device& dev, std::string_view name);

}  // namespace velmora::compositor::detail
