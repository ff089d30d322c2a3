// The canvas leaves the GPU as NV12: a compute pass reads the finished frame and writes the luma
// and chroma planes straight into a host-visible buffer, so the readback moves 1.5 bytes a pixel
// instead of 4 and the encoder needs no conversion of its own. Each frame's resources carry their
// own planes buffer, so a frame can be drawn while the one before it is read back.

#include <cstring>

#include "pipelines.hpp"
#include "readback.hpp"
#include "velmora/compositor/compositor.hpp"
#include "velmora/core/log.hpp"

namespace velmora::compositor::detail {

// The compute pipeline, built on the first NV12 frame.
struct Nv12Output {
  std::shared_ptr<Device> dev;
  VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;
  VkPipelineLayout layout = VK_NULL_HANDLE;
  VkPipeline pipeline = VK_NULL_HANDLE;

  Nv12Output() = default;
  Nv12Output(const Nv12Output&) = delete;
  Nv12Output& operator=(const Nv12Output&) = delete;
  ~Nv12Output() {
    VkDevice d = dev->device;
    vkDestroyPipeline(d, pipeline, nullptr);
    vkDestroyPipelineLayout(d, layout, nullptr);
    vkDestroyDescriptorSetLayout(d, set_layout, nullptr);
  }
};

namespace {

// One frame's planes buffer and descriptor set, for one canvas size. The set names the image it
// was written for (held, so that its handle cannot be reused meanwhile) and is written again
// when the frame's result is another image.
struct Nv12Slot {
  std::shared_ptr<Device> dev;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;
  std::unique_ptr<Buffer> planes;
  std::shared_ptr<Image> bound;
  std::uint32_t width = 0, height = 0, stride = 0;

  Nv12Slot() = default;
  Nv12Slot(const Nv12Slot&) = delete;
  Nv12Slot& operator=(const Nv12Slot&) = delete;
  ~Nv12Slot() { vkDestroyDescriptorPool(dev->device, pool, nullptr); }
};

struct Shape {
  std::uint32_t width, height, stride_words, chroma_offset_words, bt709;
};

constexpr std::uint32_t kGroup = 8;  // the shader's local size in both directions

std::shared_ptr<Nv12Output> make_output(const std::shared_ptr<Device>& dev) {
  auto o = std::make_shared<Nv12Output>();
  o->dev = dev;
  const VkDescriptorSetLayoutBinding bindings[] = {
      {0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
      {1, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
      {2, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
  };
  VkDescriptorSetLayoutCreateInfo sci{};
  sci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
  sci.bindingCount = 3;
  sci.pBindings = bindings;
  vk_check(vkCreateDescriptorSetLayout(dev->device, &sci, nullptr, &o->set_layout), "vkCreateDescriptorSetLayout");
  const VkPushConstantRange push{VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(Shape)};
  VkPipelineLayoutCreateInfo lci{};
  lci.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
  lci.setLayoutCount = 1;
  lci.pSetLayouts = &o->set_layout;
  lci.pushConstantRangeCount = 1;
  lci.pPushConstantRanges = &push;
  vk_check(vkCreatePipelineLayout(dev->device, &lci, nullptr, &o->layout), "vkCreatePipelineLayout");
  VkShaderModule module = load_shader_module(*dev, "nv12.comp");
  VkComputePipelineCreateInfo pci{};
  pci.sType = VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO;
  pci.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
  pci.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
  pci.stage.module = module;
  pci.stage.pName = "main";
  pci.layout = o->layout;
  vk_check(vkCreateComputePipelines(dev->device, VK_NULL_HANDLE, 1, &pci, nullptr, &o->pipeline),
           "vkCreateComputePipelines");
  vkDestroyShaderModule(dev->device, module, nullptr);
  dev->label(VK_OBJECT_TYPE_PIPELINE, o->pipeline, "velmora.nv12");
  return o;
}

std::shared_ptr<Nv12Slot> make_slot(const Nv12Output& o, std::uint32_t w, std::uint32_t h) {
  auto slot = std::make_shared<Nv12Slot>();
  slot->dev = o.dev;
  slot->width = w;
  slot->height = h;
  slot->stride = (w + 3) / 4 * 4;  // whole words per row
  const VkDescriptorPoolSize sizes[] = {{VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1},
                                        {VK_DESCRIPTOR_TYPE_SAMPLER, 1},
                                        {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1}};
  VkDescriptorPoolCreateInfo dci{};
  dci.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
  dci.maxSets = 1;
  dci.poolSizeCount = 3;
  dci.pPoolSizes = sizes;
  vk_check(vkCreateDescriptorPool(o.dev->device, &dci, nullptr, &slot->pool), "vkCreateDescriptorPool");
  VkDescriptorSetAllocateInfo ai{};
  ai.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
  ai.descriptorPool = slot->pool;
  ai.descriptorSetCount = 1;
  ai.pSetLayouts = &o.set_layout;
  vk_check(vkAllocateDescriptorSets(o.dev->device, &ai, &slot->set), "vkAllocateDescriptorSets");
  const VkDeviceSize bytes = VkDeviceSize{slot->stride} * h + VkDeviceSize{slot->stride} * (h / 2);
  slot->planes = create_host_buffer(o.dev, bytes, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, true, "velmora.readback.nv12");
  return slot;
}

void bind_source(Nv12Slot& slot, const std::shared_ptr<Image>& source, VkSampler sampler) {
  if (slot.bound == source) return;
  VkDescriptorImageInfo image{VK_NULL_HANDLE, source->view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
  VkDescriptorImageInfo samp{sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
  VkDescriptorBufferInfo buffer{slot.planes->buffer, 0, VK_WHOLE_SIZE};
  VkWriteDescriptorSet w[3]{};
  for (std::uint32_t i = 0; i < 3; ++i) {
    w[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    w[i].dstSet = slot.set;
    w[i].dstBinding = i;
    w[i].descriptorCount = 1;
  }
  w[0].descriptorType = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
  w[0].pImageInfo = &image;
  w[1].descriptorType = VK_DESCRIPTOR_TYPE_SAMPLER;
  w[1].pImageInfo = &samp;
  w[2].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
  w[2].pBufferInfo = &buffer;
  vkUpdateDescriptorSets(slot.dev->device, 3, w, 0, nullptr);
  slot.bound = source;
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
  if (auto recorded = record_passes(s, canvas, passes); !recorded) return core::err(std::move(recorded).error());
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
  bind_source(*slot, source, s.pipes->effect_sampler);
  const std::uint32_t stride_words = slot->stride / 4;
  const Shape shape{canvas.width, canvas.height, stride_words, stride_words * canvas.height, 1};
  const Nv12Output& out = *s.nv12;
  vkCmdBindPipeline(res.cmd, VK_PIPELINE_BIND_POINT_COMPUTE, out.pipeline);
  vkCmdBindDescriptorSets(res.cmd, VK_PIPELINE_BIND_POINT_COMPUTE, out.layout, 0, 1, &slot->set, 0, nullptr);
  vkCmdPushConstants(res.cmd, out.layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(Shape), &shape);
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
