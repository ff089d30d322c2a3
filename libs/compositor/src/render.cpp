#include <cstring>
#include <set>

#include "frame.hpp"
#include "layers.hpp"
#include "passes.hpp"
#include "readback.hpp"
#include "velmora/compositor/compositor.hpp"
#include "velmora/core/log.hpp"

namespace velmora::compositor {
namespace detail {
namespace {

using core::err;

constexpr std::array<float, 4> kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

std::shared_ptr<CanvasTarget> make_canvas_target(const std::shared_ptr<Device>& dev, std::uint32_t w,
                                                 std::uint32_t h) {
  auto t = std::make_shared<CanvasTarget>();
  t->width = w;
  t->height = h;
  t->padded_row = readback_padded_row(w);
  t->texture = create_image(dev, VK_IMAGE_TYPE_2D, VK_FORMAT_R8G8B8A8_UNORM, w, h, 1,
                            VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                                VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
                            "velmora.canvas");
  t->readback = create_host_buffer(dev, static_cast<VkDeviceSize>(t->padded_row) * h,
                                   VK_BUFFER_USAGE_TRANSFER_DST_BIT, true, "velmora.readback");
  return t;
}

std::shared_ptr<OffscreenPool> make_offscreen_pool(const std::shared_ptr<Device>& dev, std::uint32_t w,
                                                   std::uint32_t h) {
  auto p = std::make_shared<OffscreenPool>();
  p->width = w;
  p->height = h;
  const char* labels[3] = {"velmora.offscreen.a", "velmora.offscreen.b", "velmora.offscreen.c"};
  for (std::size_t i = 0; i < 3; ++i) {
    // Copied from too: a frame whose last pass grades the canvas is read back from here.
    p->textures[i] = create_image(dev, VK_IMAGE_TYPE_2D, VK_FORMAT_R8G8B8A8_UNORM, w, h, 1,
                                  VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT |
                                      VK_IMAGE_USAGE_TRANSFER_SRC_BIT,
                                  labels[i]);
  }
  return p;
}

// A LUT reference whose table can become a texture; any other is drawn as no LUT.
const LutRef* usable_lut(const std::optional<LutRef>& lut) {
  if (!lut || lut->table == nullptr) return nullptr;
  const CubeLut& t = *lut->table;
  const std::size_t n = t.size;
  if (n < kCubeLutMinSize || n > kCubeLutMaxSize || t.data.size() != 3 * n * n * n) return nullptr;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (!(t.domain_max[axis] > t.domain_min[axis])) return nullptr;
  }
  return &*lut;
}

const LutRef* pass_lut(const CompositorPass& pass) {
  if (const auto* l = std::get_if<LayerPass>(&pass)) return usable_lut(l->layer.lut);
  if (const auto* g = std::get_if<CanvasGradePass>(&pass)) return usable_lut(g->lut);
  return nullptr;
}

// Makes sure every LUT this frame uses has its texture. The cache bound is applied here,
// between frames: when adding this frame's new tables would pass the limit, every entry this
// frame does not use is dropped, so no texture a pass of this frame needs is ever evicted.
std::vector<std::string> ensure_luts(FrameRecorder& rec, std::span<const CompositorPass> passes) {
  auto& cache = rec.state().luts;
  std::set<std::string> used;
  std::vector<const LutRef*> missing;
  for (const auto& pass : passes) {
    const LutRef* lut = pass_lut(pass);
    if (lut == nullptr) continue;
    if (!used.insert(lut->path).second) continue;
    if (!cache.contains(lut->path)) missing.push_back(lut);
  }
  std::vector<std::string> added;
  if (missing.empty()) return added;
  if (cache.size() + missing.size() > kLutTextureCacheLimit) {
    std::erase_if(cache, [&](const auto& entry) { return !used.contains(entry.first); });
  }
  for (const LutRef* ref : missing) {
    const CubeLut& table = *ref->table;
    const std::uint32_t n = table.size;
    auto tex = std::make_shared<LutTexture>();
    tex->size = n;
    tex->domain_min = table.domain_min;
    tex->domain_max = table.domain_max;
    const auto texels = cube_lut_to_rgba8(table);
    tex->texture = rec.upload_texture(VK_IMAGE_TYPE_3D, VK_FORMAT_R8G8B8A8_UNORM, n, n, n, texels.data(),
                                      static_cast<std::size_t>(n) * 4, 4, "velmora.lut3d");
    cache.emplace(ref->path, std::move(tex));
    added.push_back(ref->path);
  }
  return added;
}

std::shared_ptr<LutTexture> lut_for(FrameRecorder& rec, const LutRef& ref) {
  auto it = rec.state().luts.find(ref.path);
  if (it == rec.state().luts.end()) core::fatal("velmora_compositor::render", "no entry found for key");
  rec.keep(it->second);
  return it->second;
}

Image& tex(FrameRecorder& rec, Offscreen which) { return offscreen_texture(rec, which); }

void record_layer(FrameRecorder& rec, const CompositorLayer& layer, const PreparedLayer& prepared, Image& canvas) {
  const bool has_lut = usable_lut(layer.lut) != nullptr;
  if (!effect_chain_has_work(layer.effects) && !has_lut) {
    draw_layer_onto(rec, prepared, canvas);
    return;
  }
  draw_layer(rec, prepared, tex(rec, Offscreen::A), kTransparent);
  Offscreen result = run_effect_chain(rec, layer.effects, Offscreen::A);
  if (has_lut) {
    const auto lut = lut_for(rec, *layer.lut);
    const Offscreen out = result == Offscreen::B ? Offscreen::C : Offscreen::B;
    lut_pass(rec, tex(rec, result), tex(rec, out), *lut, layer.lut->intensity);
    result = out;
  }
  blit_pass(rec, tex(rec, result), canvas);
}

// Returns the image holding the graded canvas. Without effects to run, the first step reads the
// canvas itself rather than a copy of it; and when nothing is drawn after this pass (`last`) the
// result stays where the last step wrote it, for the readback, instead of being copied back.
// A last pass that is only a LUT may be left to the readback (`fold`). The pixels are the same
// every way; a software device is spared up to three full-canvas passes.
Image& record_canvas_grade(FrameRecorder& rec, const CanvasGradePass& pass, Image& canvas, bool last,
                           std::optional<FoldedLut>* fold) {
  const bool work = effect_chain_has_work(pass.effects);
  const bool has_lut = usable_lut(pass.lut) != nullptr;
  if (!work && !pass.grade && !has_lut) return canvas;
  if (last && fold != nullptr && !work && !pass.grade) {
    *fold = FoldedLut{lut_for(rec, *pass.lut), pass.lut->intensity};
    return canvas;
  }
  Image* current = &canvas;
  std::optional<Offscreen> at;  // where `current` is when it is offscreen
  if (work) {
    blit_replace_pass(rec, canvas, tex(rec, Offscreen::A));
    at = run_effect_chain(rec, pass.effects, Offscreen::A);
    current = &tex(rec, *at);
  }
  if (pass.grade) {
    const Offscreen out = at == Offscreen::A ? Offscreen::B : Offscreen::A;
    canvas_grade_pass(rec, *current, tex(rec, out), *pass.grade);
    at = out;
    current = &tex(rec, out);
  }
  if (has_lut) {
    const auto lut = lut_for(rec, *pass.lut);
    const Offscreen out = at == Offscreen::B ? Offscreen::C : Offscreen::B;
    lut_pass(rec, *current, tex(rec, out), *lut, pass.lut->intensity);
    at = out;
    current = &tex(rec, out);
  }
  if (last) return *current;
  blit_replace_pass(rec, *current, canvas);
  return canvas;
}

void record_transition(FrameRecorder& rec, const TransitionPass& pass, const PreparedLayer& from,
                       const PreparedLayer& to, Image& canvas) {
  draw_layer(rec, from, tex(rec, Offscreen::A), kTransparent);
  draw_layer(rec, to, tex(rec, Offscreen::B), kTransparent);
  transition_pass(rec, tex(rec, Offscreen::A), tex(rec, Offscreen::B), tex(rec, Offscreen::C), pass.id,
                  pass.progress);
  blit_pass(rec, tex(rec, Offscreen::C), canvas);
}

// Frames whose GPU work has finished since they were retired are released.
void reap_retired(CompositorState& s) {
  std::erase_if(s.retired, [&](const std::unique_ptr<FrameResources>& r) {
    return vkGetFenceStatus(s.dev->device, r->fence) == VK_SUCCESS;
  });
}

}  // namespace
}  // namespace detail

std::uint32_t readback_padded_row(std::uint32_t width) noexcept {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(width) + 63) / 64 * 256);
}

Compositor::Compositor() = default;
Compositor::Compositor(Compositor&&) noexcept = default;
Compositor& Compositor::operator=(Compositor&&) noexcept = default;
Compositor::~Compositor() = default;

void Compositor::set_gpu_wait_timeout(std::chrono::nanoseconds timeout) { state->wait_timeout = timeout; }
std::size_t Compositor::lut_cache_size() const { return state->luts.size(); }
bool Compositor::has_canvas_target() const { return state->canvas != nullptr; }
std::uint32_t Compositor::readback_row_pitch() const { return state->canvas ? state->canvas->padded_row : 0; }
bool Compositor::has_zero_copy_importer() const { return false; }
FrameStats Compositor::last_frame_stats() const { return state->stats; }

Compositor compositor_build_pipelines(const GpuContext& context) {
  Compositor c;
  c.state = std::make_unique<detail::CompositorState>();
  c.state->dev = context.device;
  c.state->pipes = detail::build_pipelines(context.device);
  c.state->wait_timeout = kDefaultGpuWaitTimeout;
  return c;
}

namespace detail {

core::Result<std::optional<FoldedLut>, CompositorError> record_passes(CompositorState& s, const FrameCanvas& canvas,
                                                                      std::span<const CompositorPass> passes,
                                                                      bool fold_final_lut) {
  using core::err;
  if (canvas.width == 0 || canvas.height == 0) {
    return err(CompositorError::invalid_canvas(canvas.width, canvas.height));
  }
  const auto& dev = s.dev;
  if (!fits_texture_limit(*dev, canvas.width, canvas.height)) {
    return err(CompositorError::invalid_canvas(canvas.width, canvas.height));
  }
  reap_retired(s);
  if (!s.frame && !s.spare.empty()) {
    s.frame = std::move(s.spare.back());
    s.spare.pop_back();
  }
  if (!s.frame) s.frame = std::make_unique<FrameResources>(dev);
  s.frame->reset();

  if (!s.canvas || s.canvas->width != canvas.width || s.canvas->height != canvas.height) {
    s.canvas.reset();
    s.canvas = make_canvas_target(dev, canvas.width, canvas.height);
  }
  if (!s.offscreen || s.offscreen->width != canvas.width || s.offscreen->height != canvas.height) {
    s.offscreen.reset();
    s.offscreen = make_offscreen_pool(dev, canvas.width, canvas.height);
  }
  FrameResources& res = *s.frame;
  res.canvas = s.canvas;
  res.keep_alive.push_back(s.offscreen);

  VkCommandBufferBeginInfo bi{};
  bi.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
  bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vk_check(vkBeginCommandBuffer(res.cmd, &bi), "vkBeginCommandBuffer");
  FrameRecorder rec(s, canvas.width, canvas.height);
  const auto new_luts = ensure_luts(rec, passes);

  Image& target = *s.canvas->texture;
  // A failing pass abandons the frame: the command buffer is never submitted. The canvas
  // image's layout was only recorded, not executed, so it is forgotten too.
  const VkImageLayout canvas_layout_before = target.layout;
  std::array<VkImageLayout, 3> offscreen_before{};
  for (std::size_t i = 0; i < 3; ++i) offscreen_before[i] = s.offscreen->textures[i]->layout;
  const auto abandon = [&](CompositorError e) -> core::Result<std::optional<FoldedLut>, CompositorError> {
    rec.close();
    vkEndCommandBuffer(res.cmd);
    target.layout = canvas_layout_before;
    for (std::size_t i = 0; i < 3; ++i) s.offscreen->textures[i]->layout = offscreen_before[i];
    // Their uploads were never submitted.
    for (const auto& path : new_luts) s.luts.erase(path);
    return err(std::move(e));
  };

  // Every layer is uploaded and prepared first, in pass order, so that the draws that follow
  // can share render passes; a layer that fails ends the frame before anything is submitted.
  const auto upload_start = std::chrono::steady_clock::now();
  std::vector<std::array<PreparedLayer, 2>> prepared(passes.size());
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const CompositorLayer* sides[2] = {nullptr, nullptr};
    if (const auto* l = std::get_if<LayerPass>(&passes[i])) {
      sides[0] = &l->layer;
    } else if (const auto* t = std::get_if<TransitionPass>(&passes[i])) {
      sides[0] = &t->from;
      sides[1] = &t->to;
    }
    for (std::size_t k = 0; k < 2; ++k) {
      if (sides[k] == nullptr) continue;
      auto p = prepare_layer(rec, *sides[k]);
      if (!p) return abandon(std::move(p).error());
      prepared[i][k] = *p;
    }
  }
  s.stats.upload_ms = elapsed_ms(upload_start);

  const auto& bg = canvas.background;
  rec.clear_open(target, {static_cast<float>(bg[0]) / 255.0f, static_cast<float>(bg[1]) / 255.0f,
                          static_cast<float>(bg[2]) / 255.0f, static_cast<float>(bg[3]) / 255.0f});
  Image* result = &target;
  std::optional<FoldedLut> folded;
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const auto& pass = passes[i];
    if (const auto* l = std::get_if<LayerPass>(&pass)) {
      record_layer(rec, l->layer, prepared[i][0], target);
    } else if (const auto* g = std::get_if<CanvasGradePass>(&pass)) {
      result = &record_canvas_grade(rec, *g, target, i + 1 == passes.size(), fold_final_lut ? &folded : nullptr);
    } else {
      record_transition(rec, std::get<TransitionPass>(pass), prepared[i][0], prepared[i][1], target);
    }
  }
  rec.close();
  s.result = s.canvas->texture;
  for (const auto& t : s.offscreen->textures) {
    if (t.get() == result) s.result = t;
  }
  return folded;
}

core::Result<std::uint64_t, CompositorError> submit_frame(CompositorState& s) {
  using core::err;
  const auto& dev = s.dev;
  FrameResources& res = *s.frame;
  vk_check(vkEndCommandBuffer(res.cmd), "vkEndCommandBuffer");
  VkCommandBufferSubmitInfo cbi{};
  cbi.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO;
  cbi.commandBuffer = res.cmd;
  VkSubmitInfo2 si{};
  si.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO_2;
  si.commandBufferInfoCount = 1;
  si.pCommandBufferInfos = &cbi;
  const VkResult r = vkQueueSubmit2(dev->queue, 1, &si, res.fence);
  if (r != VK_SUCCESS) {
    // Nothing reached the GPU: the frame's objects are free again.
    core::log_warn("velmora_compositor::render", "frame submission failed", {{"result", vk_result_name(r)}});
    s.frame.reset();
    s.canvas.reset();
    return err(CompositorError::buffer_map());
  }
  const std::uint64_t ticket = s.next_ticket++;
  s.in_flight.emplace_back(ticket, std::move(s.frame));
  return ticket;
}

core::Result<FrameResources*, CompositorError> wait_frame(CompositorState& s, std::uint64_t ticket) {
  using core::err;
  if (s.in_flight.empty() || s.in_flight.front().first != ticket) {
    core::fatal("velmora_compositor::render", "frames in flight are read back in the order they were submitted");
  }
  const auto wait_start = std::chrono::steady_clock::now();
  std::unique_ptr<FrameResources> res = std::move(s.in_flight.front().second);
  s.in_flight.pop_front();
  const VkResult r = vkWaitForFences(s.dev->device, 1, &res->fence, VK_TRUE,
                                     static_cast<std::uint64_t>(s.wait_timeout.count()));
  if (r != VK_SUCCESS) {
    // The GPU may still be using this frame's objects: retire them untouched until its fence
    // signals, and start the next frame from a fresh canvas target.
    core::log_warn("velmora_compositor::render", "frame readback failed", {{"result", vk_result_name(r)}});
    s.retired.push_back(std::move(res));
    s.canvas.reset();
    s.offscreen.reset();
    return err(CompositorError::buffer_map());
  }
  s.stats.gpu_ms = elapsed_ms(wait_start);
  s.spare.push_back(std::move(res));
  return s.spare.back().get();
}

}  // namespace detail

core::Result<void, CompositorError> compositor_render_frame(Compositor& compositor, const GpuContext&,
                                                            const FrameCanvas& canvas,
                                                            std::span<const CompositorPass> passes,
                                                            core::FrameSink& sink) {
  using namespace detail;
  CompositorState& s = *compositor.state;
  if (!s.in_flight.empty()) core::fatal("velmora_compositor::render", "an NV12 frame is still in flight");
  if (auto recorded = record_passes(s, canvas, passes, false); !recorded) return core::err(std::move(recorded).error());
  FrameResources& res = *s.frame;
  Image& target = *s.result;
  // The frame keeps its canvas target: a failed submission drops the compositor's reference.
  const std::shared_ptr<CanvasTarget> keep = s.canvas;
  CanvasTarget& ct = *keep;
  transition(res.cmd, target, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
  VkBufferImageCopy region{};
  region.bufferRowLength = ct.padded_row / 4;
  region.bufferImageHeight = ct.height;
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageExtent = {ct.width, ct.height, 1};
  vkCmdCopyImageToBuffer(res.cmd, target.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, ct.readback->buffer, 1, &region);
  host_read_barrier(res.cmd, ct.readback->buffer);
  auto ticket = submit_frame(s);
  if (!ticket) return core::err(std::move(ticket).error());
  if (auto waited = wait_frame(s, *ticket); !waited) return core::err(std::move(waited).error());

  const auto readback_start = std::chrono::steady_clock::now();
  invalidate_for_host(*ct.readback);
  const std::span<std::uint8_t> out = sink.allocate(ct.width, ct.height);
  const std::size_t row = static_cast<std::size_t>(ct.width) * 4;
  for (std::uint32_t y = 0; y < ct.height; ++y) {
    std::memcpy(out.data() + y * row, ct.readback->mapped + static_cast<std::size_t>(y) * ct.padded_row, row);
  }
  s.stats.readback_ms = detail::elapsed_ms(readback_start);
  return {};
}

}  // namespace velmora::compositor
