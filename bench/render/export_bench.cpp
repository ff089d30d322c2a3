// Exports a 60-second 1080p30 one-clip project and, in the same run, transcodes the same source
// with the ffmpeg command line at the same bit rate and x264 preset; reports both times and the
// ratio (Velmora / ffmpeg). The export composites every frame on the machine's Vulkan device.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "velmora/media/encoder.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/render/export.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

// The preset the MP4 encoder uses for export speed.
constexpr const char* kPreset = "veryfast";

struct Source {
  fs::path dir;
  fs::path file;
  Source(fs::path d, fs::path f) : dir(std::move(d)), file(std::move(f)) {}
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  Source(Source&& o) noexcept : dir(std::move(o.dir)), file(std::move(o.file)) { o.dir.clear(); }
  ~Source() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);  // the generated minute of 1080p is large
  }
};

const Source& source() {
  static const Source s = [] {
    std::string tmpl = (fs::temp_directory_path() / "velmora-render-bench-XXXXXX").string();
    Source out{::mkdtemp(tmpl.data()), {}};
    out.file = out.dir / "src.mp4";
    const std::string cmd = "ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=60 -f lavfi "
                            "-i sine=frequency=440:duration=60:sample_rate=48000 -c:v libx264 -preset veryfast "
                            "-pix_fmt yuv420p -c:a aac -b:a 128k -shortest '" + out.file.string() + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
    return out;
  }();
  return s;
}

models::Project one_clip_project(const fs::path& file) {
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
  m.has_audio = probe->has_audio;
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

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_Export1080p30OneMinuteVsFfmpeg(benchmark::State& state) {
  const auto& src = source();
  const auto project = one_clip_project(src.file);
  auto renderer = render::renderer_new();
  if (!renderer) {
    state.SkipWithError("no Vulkan device");
    return;
  }
  const std::uint32_t rate = media::h264_bit_rate(1920, 1080, {30, 1});
  double velmora_s = 0.0, ffmpeg_s = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto frames = render::export_project_to_mp4_default(*renderer, project, src.dir / "velmora.mp4");
    const double v = seconds_since(t0);
    if (!frames) {
      state.SkipWithError(frames.error().display().c_str());
      return;
    }
    const auto t1 = std::chrono::steady_clock::now();
    const std::string cmd = "ffmpeg -v error -y -i '" + src.file.string() + "' -c:v libx264 -b:v " +
                            std::to_string(rate) + " -preset " + kPreset + " -c:a aac -b:a 128k '" +
                            (src.dir / "ffmpeg.mp4").string() + "'";
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("ffmpeg failed");
      return;
    }
    const double f = seconds_since(t1);
    state.SetIterationTime(v);
    velmora_s += v;
    ffmpeg_s += f;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["velmora_s"] = velmora_s / n;
  state.counters["ffmpeg_s"] = ffmpeg_s / n;
  state.counters["ratio"] = velmora_s / ffmpeg_s;
}
BENCHMARK(BM_Export1080p30OneMinuteVsFfmpeg)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
