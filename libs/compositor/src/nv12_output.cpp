// The frame leaves the GPU as NV12: a compute pass reads the finished frame and writes the luma
// and chroma planes straight into a host-visible buffer, so the readback moves 1.5 bytes a pixel
// instead of 4 and the encoder needs no conversion of its own. A frame whose last step is a
// canvas-wide LUT has it applied by the same pass. Each frame's resources carry their own planes
// buffer, so a frame can be drawn while the one before it is read back.

#include <cstring>

#include "pipelines.hpp"
#include "readback.hpp"
#include "uniforms.hpp"
#include "velmora/compositor/compositor.hpp"
#include "velmora/core/log.hpp"

namespace velmora::compositor::detail {

namespace {

// The two variants of the pass: plain, and with the frame's final LUT.
enum Variant : std::size_t { kPlain = 0, kWithLut = 1 };
constexpr const char* kShaders[2] = {"nv12.comp", "nv12_lut.comp"};

struct Shape {
  std::uint32_t width, height, stride_words, chroma_offset_words, bt709, pad[3];
  LutUniforms lut;
};

constexpr std::uint32_t kGroup = 8;  // the shader's local size in both directions

}  // namespace

// The compute pipelines, built on the first NV12 frame.
struct Nv12Output {
  std::shared_ptr<Device> dev;
  VkDescriptorSetLayout set_layout[2]{};
  VkPipelineLayout layout[2]{};
  VkPipeline pipeline[2]{};

  Nv12Output() = default;
  Nv12Output(const Nv12Output&) = delete;
  Nv12Output& operator=(const Nv12Output&) = delete;
  ~Nv12Output() {
    for (std::size_t v = 0; v < 2; ++v) {
      vkDestroyPipeline(dev->device, pipeline[v], nullptr);
      vkDestroyPipelineLayout(dev->device, layout[v], nullptr);
      vkDestroyDescriptorSetLayout(dev->device, set_layout[v], nullptr);
    }
  }
};

namespace {

// One frame's planes buffer and descriptor sets (one per variant), for one canvas size. A set
// names the images it was written for (held, so that their handles cannot be reused meanwhile)
// and is written again when the frame reads others.
struct Nv12Slot {
  std::shared_ptr<Device> dev;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  VkDescriptorSet set[2]{};
  std::shared_ptr<Image> bound_source[2];
  std::shared_ptr<Image> bound_lut;
  std::unique_ptr<Buffer> planes;
  std::uint32_t width = 0, height = 0, stride = 0;

  Nv12Slot() = default;
  Nv12Slot(const Nv12Slot&) = delete;
  Nv12Slot& operator=(const Nv12Slot&) = delete;
  ~Nv12Slot() { vkDestroyDescriptorPool(dev->device, pool, nullptr); }
};

std::shared_ptr<Nv12Output> make_output(const std::shared_ptr<Device>& dev) {
  auto o = std::make_shared<Nv12Output>();
  o->dev = dev;
  const VkDescriptorSetLayoutBinding bindings[] = {
      {0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
      {1, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
      {2, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
      {3, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
      {4, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
  };
  for (std::size_t v = 0; v < 2; ++v) {
    VkDescriptorSetLayoutCreateInfo sci{};
    sci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    sci.bindingCount = v == kPlain ? 3 : 5;
    sci.pBindings = bindings;
    vk_check(vkCreateDescriptorSetLayout(dev->device, &sci, nullptr, &o->set_layout[v]),
             "vkCreateDescriptorSetLayout");
    const VkPushConstantRange push{VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(Shape)};
    VkPipelineLayoutCreateInfo lci{};
    lci.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    lci.setLayoutCount = 1;
    lci.pSetLayouts = &o->set_layout[v];
    lci.pushConstantRangeCount = 1;
    lci.pPushConstantRanges = &push;
    vk_check(vkCreatePipelineLayout(dev->device, &lci, nullptr, &o->layout[v]), "vkCreatePipelineLayout");
    VkShaderModule module = load_shader_module(*dev, kShaders[v]);
    VkComputePipelineCreateInfo pci{};
    pci.sType = VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO;
    pci.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    pci.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
    pci.stage.module = module;
    pci.stage.pName = "main";
    pci.layout = o->layout[v];
    vk_check(vkCreateComputePipelines(dev->device, VK_NULL_HANDLE, 1, &pci, nullptr, &o->pipeline[v]),
             "vkCreateComputePipelines");
    vkDestroyShaderModule(dev->device, module, nullptr);
    dev->label(VK_OBJECT_TYPE_PIPELINE, o->pipeline[v], v == kPlain ? "velmora.nv12" : "velmora.nv12_lut");
  }
  return o;
}

std::shared_ptr<Nv12Slot> make_slot(const Nv12Output& o, std::uint32_t w, std::uint32_t h) {
  auto slot = std::make_shared<Nv12Slot>();
  slot->dev = o.dev;
  slot->width = w;
  slot->height = h;
  slot->stride = (w + 3) / 4 * 4;  // whole words per row
  const VkDescriptorPoolSize sizes[] = {{VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 3},
                                        {VK_DESCRIPTOR_TYPE_SAMPLER, 3},
                                        {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 2}};
  VkDescriptorPoolCreateInfo dci{};
  dci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
  dci.maxSets = 2;
  dci.poolSizeCount = 3;
  dci.pPoolSizes = sizes;
  vk_check(vkCreateDescriptorPool(o.dev->device, &dci, nullptr, &slot->pool), "vkCreateDescriptorPool");
  VkDescriptorSetAllocateInfo ai{};
  ai.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
  ai.descriptorPool = slot->pool;
  ai.descriptorSetCount = 2;
  ai.pSetLayouts = o.set_layout;
  vk_check(vkAllocateDescriptorSets(o.dev->device, &ai, slot->set), "vkAllocateDescriptorSets");
  const VkDeviceSize bytes = VkDeviceSize{slot->stride} * h + VkDeviceSize{slot->stride} * (h / 2);
  slot->planes = create_host_buffer(o.dev, bytes, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, true, "velmora.readback.nv12");
  return slot;
}

VkWriteDescriptorSet image_write(VkDescriptorSet set, std::uint32_t binding, VkDescriptorType type,
                                 const VkDescriptorImageInfo* info) {
  VkWriteDescriptorSet w{};
  w.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
  w.dstSet = set;
  w.dstBinding = binding;
  w.descriptorCount = 1;
  w.descriptorType = type;
  w.pImageInfo = info;
  return w;
}

// Points the variant's set at the frame's source image (and LUT), writing only what changed.
void bind_inputs(Nv12Slot& slot, Variant v, const std::shared_ptr<Image>& source, const std::shared_ptr<Image>& lut,
                 VkSampler sampler) {
  std::vector<VkWriteDescriptorSet> writes;
  const VkDescriptorImageInfo samp{sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
  const VkDescriptorImageInfo image{VK_NULL_HANDLE, source->view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
  const VkDescriptorBufferInfo buffer{slot.planes->buffer, 0, VK_WHOLE_SIZE};
  if (slot.bound_source[v] != source) {
    writes.push_back(image_write(slot.set[v], 0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, &image));
    writes.push_back(image_write(slot.set[v], 1, VK_DESCRIPTOR_TYPE_SAMPLER, &samp));
    VkWriteDescriptorSet b = image_write(slot.set[v], 2, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, nullptr);
    b.pBufferInfo = &buffer;
    writes.push_back(b);
    slot.bound_source[v] = source;
  }
  const VkDescriptorImageInfo table{VK_NULL_HANDLE, lut ? lut->view : VK_NULL_HANDLE,
                                    VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
  if (v == kWithLut && slot.bound_lut != lut) {
    writes.push_back(image_write(slot.set[v], 3, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, &table));
    writes.push_back(image_write(slot.set[v], 4, VK_DESCRIPTOR_TYPE_SAMPLER, &samp));
    slot.bound_lut = lut;
  }
  if (!writes.empty()) {
    vkUpdateDescriptorSets(slot.dev->device, static_cast<std::uint32_t>(writes.size()), writes.data(), 0, nullptr);
  }
}

}  // namespace
}  // namespace velmora::compositor::detail

namespace velmora::compositor {

core::Result<FrameTicket, CompositorError> compositor_submit_frame_nv12(Compositor& compositor, const GpuContext&,
                                                                       const FrameCanvas& canvas,
                                                                       std::span<const CompositorPass> passes) {
  using namespace detail;
  CompositorState& s = *compositor.state;
  if (canvas.width % 2 != 0 || canvas.height % 2 != 0) {
    return core::err(CompositorError::invalid_canvas(canvas.width, canvas.height));
  }
  if (s.in_flight.size() >= kNv12FramesInFlight) {
    core::fatal("velmora_compositor::render", "too many NV12 frames in flight");
  }
  auto recorded = record_passes(s, canvas, passes, true);
  if (!recorded) return core::err(std::move(recorded).error());
  const std::optional<FoldedLut>& lut = *recorded;
  if (!s.nv12) s.nv12 = make_output(s.dev);
  FrameResources& res = *s.frame;
  auto slot = std::static_pointer_cast<Nv12Slot>(res.nv12);
  if (!slot || slot->width != canvas.width || slot->height != canvas.height) {
    slot = make_slot(*s.nv12, canvas.width, canvas.height);
    res.nv12 = slot;
  }
  const std::shared_ptr<Image> source = s.result;
  res.keep_alive.push_back(source);
  transition(res.cmd, *source, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  const Variant v = lut ? kWithLut : kPlain;
  bind_inputs(*slot, v, source, lut ? lut->texture->texture : nullptr, s.pipes->effect_sampler);
  const std::uint32_t stride_words = slot->stride / 4;
  Shape shape{canvas.width, canvas.height, stride_words, stride_words * canvas.height, 1, {0, 0, 0}, {}};
  if (lut) {
    const LutTexture& t = *lut->texture;
    shape.lut = pack_lut_uniforms(t.size, t.domain_min, t.domain_max, lut->intensity);
  }
  const Nv12Output& out = *s.nv12;
  vkCmdBindPipeline(res.cmd, VK_PIPELINE_BIND_POINT_COMPUTE, out.pipeline[v]);
  vkCmdBindDescriptorSets(res.cmd, VK_PIPELINE_BIND_POINT_COMPUTE, out.layout[v], 0, 1, &slot->set[v], 0, nullptr);
  vkCmdPushConstants(res.cmd, out.layout[v], VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(Shape), &shape);
  const std::uint32_t blocks_x = (canvas.width + 3) / 4;
  const std::uint32_t blocks_y = canvas.height / 2;
  vkCmdDispatch(res.cmd, (blocks_x + kGroup - 1) / kGroup, (blocks_y + kGroup - 1) / kGroup, 1);
  host_read_barrier(res.cmd, slot->planes->buffer);
  auto ticket = submit_frame(s);
  if (!ticket) return core::err(std::move(ticket).error());
  return FrameTicket{*ticket};
}

core::Result<void, CompositorError> compositor_read_frame_nv12(Compositor& compositor, FrameTicket ticket,
                                                               core::Nv12FrameSink& sink) {
  using namespace detail;
  CompositorState& s = *compositor.state;
  auto waited = wait_frame(s, ticket.id);
  if (!waited) return core::err(std::move(waited).error());
  const auto readback_start = std::chrono::steady_clock::now();
  const auto& slot = *std::static_pointer_cast<Nv12Slot>((*waited)->nv12);
  invalidate_for_host(*slot.planes);
  const core::Nv12Planes dst = sink.allocate(slot.width, slot.height);
  const std::uint8_t* luma = slot.planes->mapped;
  const std::uint8_t* chroma = luma + std::size_t{slot.stride} * slot.height;
  for (std::uint32_t y = 0; y < slot.height; ++y) {
    std::memcpy(dst.luma.data() + y * dst.luma_stride, luma + std::size_t{y} * slot.stride, slot.width);
  }
  for (std::uint32_t y = 0; y < slot.height / 2; ++y) {
    std::memcpy(dst.chroma.data() + y * dst.chroma_stride, chroma + std::size_t{y} * slot.stride, slot.width);
  }
  s.stats.readback_ms = elapsed_ms(readback_start);
  return {};
}

core::Result<void, CompositorError> compositor_render_frame_nv12(Compositor& compositor, const GpuContext& context,
                                                                 const FrameCanvas& canvas,
                                                                 std::span<const CompositorPass> passes,
                                                                 core::Nv12FrameSink& sink) {
  auto ticket = compositor_submit_frame_nv12(compositor, context, canvas, passes);
  if (!ticket) return core::err(std::move(ticket).error());
  return compositor_read_frame_nv12(compositor, *ticket, sink);
}

}  // namespace velmora::compositor
