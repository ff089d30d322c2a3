// One 1080p frame through the compositor on this machine's Vulkan device: 1, 4 and 8 layers,
// plain, with effects and LUTs, and across a transition. Layers are NV12 video frames and
// straight-alpha bitmaps of the canvas size, uploaded anew every frame as in real rendering.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <optional>

#include "velmora/compositor/compositor.hpp"
#include "velmora/media/frame.hpp"

namespace {

using namespace velmora;
using namespace velmora::compositor;

constexpr std::uint32_t kW = 1920;
constexpr std::uint32_t kH = 1080;

struct Fixture {
  std::optional<GpuContext> context;
  std::optional<Compositor> compositor;
  media::DecodedFrame frame;
  core::RgbaImage bitmap;
  CubeLut lut;
  std::string error;

  Fixture() {
    auto ctx = gpu_context_new();
    if (!ctx) {
      error = ctx.error().display();
      return;
    }
    context.emplace(std::move(*ctx));
    compositor.emplace(compositor_build_pipelines(*context));
    frame.width = kW;
    frame.height = kH;
    frame.visible = {0, 0, kW, kH};
    std::vector<media::Plane> planes(2);
    planes[0] = {std::vector<std::uint8_t>(std::size_t{kW} * kH, 120), kW, kH};
    planes[1] = {std::vector<std::uint8_t>(std::size_t{kW} * kH / 2, 110), kW, kH / 2};
    frame.payload = media::FramePayload::cpu(std::move(planes));
    bitmap.width = kW;
    bitmap.height = kH;
    bitmap.pixels.assign(std::size_t{kW} * kH * 4, 200);
    lut.size = 17;
    for (std::uint32_t i = 0; i < 17 * 17 * 17; ++i) {
      lut.data.insert(lut.data.end(), {static_cast<float>(i % 17) / 16.0f, static_cast<float>((i / 17) % 17) / 16.0f,
                                       static_cast<float>(i / 289) / 16.0f});
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

CompositorLayer layer(const Fixture& f, int i, bool effects) {
  CompositorLayer l;
  if (i % 2 == 0) {
    l.content = FrameContent{&f.frame};
  } else {
    l.content = BitmapContent{&f.bitmap};
  }
  l.centre = {kW / 2.0f + static_cast<float>(i * 10), kH / 2.0f};
  l.size = {kW * 0.8f, kH * 0.8f};
  l.opacity = 0.9f;
  if (effects) {
    l.grade = ClipGrade{0.1f, 0.1f, 0.1f, 0.0f, 0.0f, 0.0f};
    l.effects = {{"gaussian_blur", {6.0f}}, {"vignette", {0.5f}}};
    l.lut = LutRef{"/bench/look.cube", &f.lut, 0.8f};
  }
  return l;
}

enum Mode { Plain = 0, Effects = 1, Transition = 2 };

void BM_Frame1080p(benchmark::State& state) {
  auto& f = fixture();
  if (!f.context) {
    state.SkipWithError(("no Vulkan device: " + f.error).c_str());
    return;
  }
  const int layers = static_cast<int>(state.range(0));
  const auto mode = static_cast<Mode>(state.range(1));
  std::vector<CompositorPass> passes;
  for (int i = 0; i < layers; ++i) {
    if (mode == Transition && i == layers - 1) {
      passes.push_back(TransitionPass{layer(f, i, false), layer(f, i + 1, false), "crossfade", 0.5f});
    } else {
      passes.push_back(LayerPass{layer(f, i, mode == Effects)});
    }
  }
  const FrameCanvas canvas{kW, kH, {0, 0, 0, 255}};
  core::RgbaFrameSink sink;
  for (auto _ : state) {
    auto r = compositor_render_frame(*f.compositor, *f.context, canvas, passes, sink);
    if (!r) {
      state.SkipWithError(r.error().display().c_str());
      return;
    }
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.SetLabel(mode == Plain ? "plain" : mode == Effects ? "effects+lut" : "transition");
}

BENCHMARK(BM_Frame1080p)
    ->ArgsProduct({{1, 4, 8}, {Plain, Effects, Transition}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double process_cpu_ms() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// An export's frame: one full-canvas video layer, optionally a canvas-wide LUT over it, read
// back as RGBA or as NV12 for the encoder; what each piece costs on this device.
class Nv12Sink final : public core::Nv12FrameSink {
 public:
  core::Nv12Planes allocate(std::uint32_t w, std::uint32_t h) override {
    luma.resize(std::size_t{w} * h);
    chroma.resize(std::size_t{w} * h / 2);
    return {luma, w, chroma, w};
  }
  std::vector<std::uint8_t> luma, chroma;
};

void BM_ExportFrame1080p(benchmark::State& state) {
  auto& f = fixture();
  if (!f.context) {
    state.SkipWithError(("no Vulkan device: " + f.error).c_str());
    return;
  }
  const bool graded = state.range(0) != 0;
  const bool nv12 = state.range(1) != 0;
  CompositorLayer video;
  video.content = FrameContent{&f.frame};
  video.centre = {kW / 2.0f, kH / 2.0f};
  video.size = {static_cast<float>(kW), static_cast<float>(kH)};
  std::vector<CompositorPass> passes{LayerPass{video}};
  if (graded) passes.push_back(CanvasGradePass{std::nullopt, {}, LutRef{"/bench/look.cube", &f.lut, 1.0f}});
  const FrameCanvas canvas{kW, kH, {0, 0, 0, 255}};
  core::RgbaFrameSink rgba;
  Nv12Sink planes;
  double upload = 0.0, gpu = 0.0, readback = 0.0;
  const double cpu0 = process_cpu_ms();
  for (auto _ : state) {
    auto r = nv12 ? compositor_render_frame_nv12(*f.compositor, *f.context, canvas, passes, planes)
                  : compositor_render_frame(*f.compositor, *f.context, canvas, passes, rgba);
    if (!r) {
      state.SkipWithError(r.error().display().c_str());
      return;
    }
    const auto stats = f.compositor->last_frame_stats();
    upload += stats.upload_ms;
    gpu += stats.gpu_ms;
    readback += stats.readback_ms;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["upload_ms"] = upload / n;
  state.counters["gpu_ms"] = gpu / n;
  state.counters["readback_ms"] = readback / n;
  // Every thread of the process: on a software device the GPU's work is CPU time too.
  state.counters["cpu_ms"] = (process_cpu_ms() - cpu0) / n;
  state.SetLabel(std::string(graded ? "video+lut" : "video") + (nv12 ? " nv12" : " rgba"));
}

BENCHMARK(BM_ExportFrame1080p)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
