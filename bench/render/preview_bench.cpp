// Preview playback of the one-clip 1080p30 timeline into a 1280 × 720 panel: consecutive frames
// drawn into a frame sink as the preview worker asks for them, with plain frames taking the
// direct road (decoded picture scaled by swscale) and, for comparison, through the compositor.

#include <benchmark/benchmark.h>

#include "bench_process.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/render/renderer.hpp"

namespace {

using namespace velmora;

models::Project one_clip(const std::filesystem::path& file) {
  auto probe = media::probe_media_file(file.string());
  if (!probe) std::abort();
  models::Project p;
  p.timeline = models::timeline_new(30, 1);
  models::Track t;
  t.id = models::TrackId(1);
  t.kind = models::TrackKind::Video;
  t.main = true;
  models::MediaSource m;
  m.id = models::MediaId(1);
  m.path = file;
  m.width = probe->width;
  m.height = probe->height;
  m.frame_rate = probe->frame_rate;
  p.media.emplace(m.id, m);
  models::Clip c;
  c.id = models::ClipId(1);
  c.content = models::ClipSource::Media{m.id, {core::RationalTime(0, {30, 1}), core::RationalTime(1800, {30, 1})}};
  c.timeline = {core::RationalTime(0, {30, 1}), core::RationalTime(1800, {30, 1})};
  t.clips.emplace(c.id, c);
  p.timeline.clip_index[c.id] = t.id;
  p.timeline.tracks.emplace(t.id, std::move(t));
  p.timeline.order.push_back(models::TrackId(1));
  return p;
}

void BM_PreviewPlayback720p(benchmark::State& state) {
  const auto project = one_clip(bench::source("a.mp4", "testsrc2", 440));
  auto renderer = render::renderer_new();
  if (!renderer) {
    state.SkipWithError("no Vulkan device");
    return;
  }
  renderer->direct_frames = state.range(0) != 0;
  core::RgbaFrameSink sink;
  std::int64_t tick = 0;
  const double cpu0 = bench::own_cpu_seconds();
  for (auto _ : state) {
    auto done = render::render_fitted_frame_to_sink(*renderer, project, core::RationalTime(tick++ % 1800, {30, 1}),
                                                    render::LiveOverrides{}, 1280, 720, true, sink);
    if (!done) {
      state.SkipWithError(done.error().display().c_str());
      return;
    }
  }
  state.counters["cpu_ms"] = (bench::own_cpu_seconds() - cpu0) * 1e3 / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) != 0 ? "direct" : "compositor");
}
BENCHMARK(BM_PreviewPlayback720p)->Arg(1)->Arg(0)->ArgName("direct")->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
