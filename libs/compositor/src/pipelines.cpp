#include "pipelines.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "shader_registry.hpp"
#include "velmora/core/log.hpp"

namespace velmora::compositor::detail {
namespace {

constexpr VkFormat kTargetFormat = VK_FORMAT_R8G8B8A8_UNORM;

struct Binding {
  std::uint32_t index;
  VkDescriptorType type;
};

}  // namespace

VkShaderModule load_shader_module(const Device& dev, std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedShaderCount; ++i) {
    const auto& s = kEmbeddedShaders[i];
    if (s.name != name) continue;
    std::vector<std::uint32_t> words(s.size / 4);
    std::memcpy(words.data(), s.data, words.size() * 4);
    VkShaderModuleCreateInfo ci{};
    ci.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    ci.codeSize = words.size() * 4;
    ci.pCode = words.data();
    VkShaderModule m = VK_NULL_HANDLE;
    vk_check(vkCreateShaderModule(dev.device, &ci, nullptr, &m), "vkCreateShaderModule");
    return m;
  }
  core::fatal("velmora_compositor::gpu", "missing embedded shader " + std::string(name));
}

namespace {

VkDescriptorSetLayout make_set_layout(const Device& dev, std::initializer_list<Binding> bindings,
                                      const char* label) {
  std::vector<VkDescriptorSetLayoutBinding> b;
  for (const auto& x : bindings) {
    VkDescriptorSetLayoutBinding e{};
    e.binding = x.index;
    e.descriptorType = x.type;
    e.descriptorCount = 1;
    e.stageFlags = x.type == VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER
                       ? (VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT)
                       : VK_SHADER_STAGE_FRAGMENT_BIT;
    b.push_back(e);
  }
  VkDescriptorSetLayoutCreateInfo ci{};
  ci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
  ci.bindingCount = static_cast<std::uint32_t>(b.size());
  ci.pBindings = b.data();
  VkDescriptorSetLayout l = VK_NULL_HANDLE;
  vk_check(vkCreateDescriptorSetLayout(dev.device, &ci, nullptr, &l), "vkCreateDescriptorSetLayout");
  dev.label(VK_OBJECT_TYPE_DESCRIPTOR_SET_LAYOUT, l, label);
  return l;
}

VkPipelineLayout make_layout(const Device& dev, VkDescriptorSetLayout set) {
  VkPipelineLayoutCreateInfo ci{};
  ci.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
  ci.setLayoutCount = 1;
  ci.pSetLayouts = &set;
  VkPipelineLayout l = VK_NULL_HANDLE;
  vk_check(vkCreatePipelineLayout(dev.device, &ci, nullptr, &l), "vkCreatePipelineLayout");
  return l;
}

VkPipeline make_pipeline(const Device& dev, VkPipelineLayout layout, std::string_view vert, std::string_view frag,
                         Blend blend, const char* label) {
  VkShaderModule vs = load_shader_module(dev, vert);
  VkShaderModule fs = load_shader_module(dev, frag);
  VkPipelineShaderStageCreateInfo stages[2]{};
  stages[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
  stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
  stages[0].module = vs;
  stages[0].pName = "main";
  stages[1] = stages[0];
  stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
  stages[1].module = fs;
  VkPipelineVertexInputStateCreateInfo vi{};
  vi.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
  VkPipelineInputAssemblyStateCreateInfo ia{};
  ia.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
  ia.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
  VkPipelineViewportStateCreateInfo vp{};
  vp.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
  vp.viewportCount = 1;
  vp.scissorCount = 1;
  VkPipelineRasterizationStateCreateInfo rs{};
  rs.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
  rs.polygonMode = VK_POLYGON_MODE_FILL;
  rs.cullMode = VK_CULL_MODE_NONE;
  rs.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
  rs.lineWidth = 1.0f;
  VkPipelineMultisampleStateCreateInfo ms{};
  ms.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
  ms.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
  VkPipelineColorBlendAttachmentState att{};
  att.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                       VK_COLOR_COMPONENT_A_BIT;
  if (blend != Blend::Replace) {
    att.blendEnable = VK_TRUE;
    att.srcColorBlendFactor = blend == Blend::Straight ? VK_BLEND_FACTOR_SRC_ALPHA : VK_BLEND_FACTOR_ONE;
    att.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    att.colorBlendOp = VK_BLEND_OP_ADD;
    att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    att.alphaBlendOp = VK_BLEND_OP_ADD;
  }
  VkPipelineColorBlendStateCreateInfo cb{};
  cb.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
  cb.attachmentCount = 1;
  cb.pAttachments = &att;
  const VkDynamicState dyn_states[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
  VkPipelineDynamicStateCreateInfo dyn{};
  dyn.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
  dyn.dynamicStateCount = 2;
  dyn.pDynamicStates = dyn_states;
  VkPipelineRenderingCreateInfo rendering{};
  rendering.sType = VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO;
  rendering.colorAttachmentCount = 1;
  rendering.pColorAttachmentFormats = &kTargetFormat;
  VkGraphicsPipelineCreateInfo ci{};
  ci.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
  ci.pNext = &rendering;
  ci.stageCount = 2;
  ci.pStages = stages;
  ci.pVertexInputState = &vi;
  ci.pInputAssemblyState = &ia;
  ci.pViewportState = &vp;
  ci.pRasterizationState = &rs;
  ci.pMultisampleState = &ms;
  ci.pColorBlendState = &cb;
  ci.pDynamicState = &dyn;
  ci.layout = layout;
  VkPipeline p = VK_NULL_HANDLE;
  vk_check(vkCreateGraphicsPipelines(dev.device, VK_NULL_HANDLE, 1, &ci, nullptr, &p), "vkCreateGraphicsPipelines");
  dev.label(VK_OBJECT_TYPE_PIPELINE, p, label);
  vkDestroyShaderModule(dev.device, vs, nullptr);
  vkDestroyShaderModule(dev.device, fs, nullptr);
  return p;
}

// Clamp to edge, linear filtering, nearest mip filter, LOD 0..32.
VkSampler make_sampler(const Device& dev, const char* label) {
  VkSamplerCreateInfo ci{};
  ci.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
  ci.magFilter = VK_FILTER_LINEAR;
  ci.minFilter = VK_FILTER_LINEAR;
  ci.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  ci.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  ci.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  ci.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  ci.minLod = 0.0f;
  ci.maxLod = 32.0f;
  ci.maxAnisotropy = 1.0f;
  VkSampler s = VK_NULL_HANDLE;
  vk_check(vkCreateSampler(dev.device, &ci, nullptr, &s), "vkCreateSampler");
  dev.label(VK_OBJECT_TYPE_SAMPLER, s, label);
  return s;
}

constexpr VkDescriptorType kTex = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
constexpr VkDescriptorType kSamp = VK_DESCRIPTOR_TYPE_SAMPLER;
constexpr VkDescriptorType kUbo = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;

}  // namespace

Pipelines::~Pipelines() {
  if (!dev) return;
  VkDevice d = dev->device;
  for (auto& e : layer) {
    vkDestroyPipeline(d, e.pipeline, nullptr);
    vkDestroyPipelineLayout(d, e.layout, nullptr);
    vkDestroyDescriptorSetLayout(d, e.set_layout, nullptr);
  }
  for (VkPipeline p : pass) vkDestroyPipeline(d, p, nullptr);
  for (VkPipelineLayout l : pass_layout) vkDestroyPipelineLayout(d, l, nullptr);
  for (VkDescriptorSetLayout l : pass_set) vkDestroyDescriptorSetLayout(d, l, nullptr);
  vkDestroySampler(d, layer_sampler, nullptr);
  vkDestroySampler(d, effect_sampler, nullptr);
}

std::unique_ptr<Pipelines> build_pipelines(const std::shared_ptr<Device>& dev) {
  auto p = std::make_unique<Pipelines>();
  p->dev = dev;
  const Device& d = *dev;

  struct LayerPipelineDesc {
    std::initializer_list<Binding> bindings;
    const char* set_label;
    const char* shader;
    const char* label;
    Blend blend;
  };
  const LayerPipelineDesc descs[kLayerPipelineCount] = {
      {{{0, kTex}, {1, kTex}, {2, kTex}, {3, kSamp}, {4, kUbo}}, "velmora.yuv.bgl", "layer_yuv", "velmora.yuv", Blend::Straight},
      {{{0, kTex}, {1, kTex}, {2, kTex}, {3, kSamp}, {4, kUbo}, {5, kUbo}}, "velmora.yuv_fx.bgl", "layer_yuv_fx", "velmora.yuv_fx", Blend::Straight},
      {{{0, kTex}, {1, kSamp}, {2, kUbo}}, "velmora.rgba.bgl", "layer_rgba", "velmora.rgba", Blend::Premultiplied},
      {{{0, kTex}, {1, kSamp}, {2, kUbo}, {3, kUbo}}, "velmora.rgba_fx.bgl", "layer_rgba_fx", "velmora.rgba_fx", Blend::Premultiplied},
      {{{0, kUbo}}, "velmora.solid.bgl", "layer_solid", "velmora.solid", Blend::Straight},
      {{{0, kUbo}}, "velmora.sdf.bgl", "layer_sdf", "velmora.sdf", Blend::Straight},
      {{{0, kTex}, {1, kTex}, {2, kTex}, {3, kSamp}, {4, kUbo}}, "velmora.yuv_plain.bgl", "layer_yuv_plain", "velmora.yuv_plain", Blend::Straight},
  };
  for (std::size_t i = 0; i < kLayerPipelineCount; ++i) {
    auto& e = p->layer[i];
    e.set_layout = make_set_layout(d, descs[i].bindings, descs[i].set_label);
    e.layout = make_layout(d, e.set_layout);
    const std::string base = descs[i].shader;
    e.pipeline = make_pipeline(d, e.layout, base + ".vert", base + ".frag", descs[i].blend, descs[i].label);
  }
  p->layer_sampler = make_sampler(d, "velmora.sampler");

  struct PassLayoutDesc {
    std::initializer_list<Binding> bindings;
    const char* label;
  };
  // Indexed by PassLayout.
  const PassLayoutDesc pass_layouts[kPassLayoutCount] = {
      {{{0, kTex}, {1, kSamp}, {2, kUbo}}, "velmora.effect.bgl"},
      {{{0, kTex}, {1, kTex}, {2, kSamp}, {3, kUbo}}, "velmora.transition.bgl"},
      {{{0, kTex}, {1, kSamp}, {2, kTex}, {3, kSamp}, {4, kUbo}}, "velmora.lut.bgl"},
      {{{0, kTex}, {1, kSamp}}, "velmora.blit.bgl"},
  };
  for (std::size_t i = 0; i < kPassLayoutCount; ++i) {
    p->pass_set[i] = make_set_layout(d, pass_layouts[i].bindings, pass_layouts[i].label);
    p->pass_layout[i] = make_layout(d, p->pass_set[i]);
  }
  for (std::size_t i = 0; i < kEffectShaderCount; ++i) {
    const PassRow& row = kPassRows[i];
    const std::string name = row.name;
    const std::string label = "velmora." + name;
    p->pass[i] = make_pipeline(d, p->pass_layout[static_cast<std::size_t>(row.layout)], "fullscreen.vert",
                               name + ".frag", row.blend, label.c_str());
  }
  p->effect_sampler = make_sampler(d, "velmora.effect.sampler");
  return p;
}

}  // namespace velmora::compositor::detail
