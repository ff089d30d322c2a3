// The export against the ffmpeg command line, each as measured in the same run on the same
// generated 60-second 1080p30 sources, at the same bit rate, x264 preset and thread count and
// AAC 128k:
//   - a one-clip timeline (every frame plain) against a plain transcode;
//   - a composited timeline (two clips with a crossfade, a text and a LUT over everything)
//     against ffmpeg's -filter_complex equivalent (xfade, drawtext, lut3d).
// Each runs both a few times, alternately, and reports the ratios of the medians (Velmora /
// ffmpeg) of wall and CPU time, the machine's load, and where an exported frame's time went, per
// stage, in milliseconds a frame (stages overlap on their own threads).

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "bench_process.hpp"
#include "velmora/media/encoder.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/render/export.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using bench::run_timed;

constexpr std::int64_t kFrames = 1800;  // 60 s at 30 fps
constexpr std::int64_t kCrossfade = 30;  // ticks: one second around the junction at 30 s

models::MediaId add_media(models::Project& p, const fs::path& file) {
  auto probe = media::probe_media_file(file.string());
  if (!probe) std::abort();
  models::MediaSource m;
  m.id = models::MediaId(p.media.size() + 1);
  m.path = file;
  m.width = probe->width;
  m.height = probe->height;
  m.has_audio = probe->has_audio;
  m.frame_rate = probe->frame_rate;
  p.media.emplace(m.id, m);
  return m.id;
}

models::TrackId add_track(models::Project& p, models::TrackKind kind) {
  models::Track t;
  t.id = models::TrackId(p.timeline.tracks.size() + 1);
  t.kind = kind;
  t.main = p.timeline.tracks.empty();
  const auto id = t.id;
  p.timeline.tracks.emplace(id, std::move(t));
  p.timeline.order.push_back(id);
  return id;
}

models::Clip& add_clip(models::Project& p, models::TrackId track, models::ClipSource content, std::int64_t start,
                       std::int64_t length) {
  models::Clip c;
  c.id = models::ClipId(p.timeline.clip_index.size() + 1);
  c.content = std::move(content);
  c.timeline = {core::RationalTime(start, {30, 1}), core::RationalTime(length, {30, 1})};
  p.timeline.clip_index[c.id] = track;
  return p.timeline.tracks.at(track).clips.emplace(c.id, std::move(c)).first->second;
}

models::ClipSource media_range(models::MediaId media, std::int64_t start, std::int64_t length) {
  return models::ClipSource::Media{media, {core::RationalTime(start, {30, 1}), core::RationalTime(length, {30, 1})}};
}

models::Project one_clip_project(const fs::path& file) {
  models::Project p;
  p.timeline = models::timeline_new(30, 1);
  const auto track = add_track(p, models::TrackKind::Video);
  add_clip(p, track, media_range(add_media(p, file), 0, kFrames), 0, kFrames);
  return p;
}

// A warm look as a 17-point cube.
fs::path look_file() {
  const auto file = bench::work_dir() / "look.cube";
  if (fs::exists(file)) return file;
  std::ofstream out(file);
  constexpr int n = 17;
  out << "LUT_3D_SIZE " << n << "\n";
  for (int b = 0; b < n; ++b) {
    for (int g = 0; g < n; ++g) {
      for (int r = 0; r < n; ++r) {
        const double x = r / double(n - 1), y = g / double(n - 1), z = b / double(n - 1);
        out << std::min(1.0, x * 1.08) << " " << y * 0.98 << " " << z * 0.85 << "\n";
      }
    }
  }
  return file;
}

// The first source for 30 s and the second for 30 s with a one-second crossfade at the junction,
// a title over all of it, and the LUT applied to everything below it.
models::Project composited_project(const fs::path& first, const fs::path& second) {
  models::Project p;
  p.timeline = models::timeline_new(30, 1);
  const auto main = add_track(p, models::TrackKind::Video);
  const auto titles = add_track(p, models::TrackKind::Text);
  const auto looks = add_track(p, models::TrackKind::Effect);
  auto& a = add_clip(p, main, media_range(add_media(p, first), 0, kFrames / 2), 0, kFrames / 2);
  auto& b = add_clip(p, main, media_range(add_media(p, second), 0, kFrames / 2), kFrames / 2, kFrames / 2);
  p.timeline.tracks.at(main).transitions.push_back({a.id, b.id, "crossfade", kCrossfade});
  models::Generator::Text title{"Velmora", {}};
  title.style.size = 96.0f;
  auto& t = add_clip(p, titles, models::Generator(title), 0, kFrames);
  t.transform.position = models::Param<models::Vec2>::constant({-0.3f, -0.35f});
  auto& look = add_clip(p, looks, models::Generator(models::Generator::Adjustment{}), 0, kFrames);
  look.lut = models::Lut{look_file().string(), 1.0f};
  return p;
}

std::vector<std::string> ffmpeg_encoder_args(const std::string& out) {
  const std::uint32_t rate = media::h264_bit_rate(1920, 1080, {30, 1});
  return {"-c:v", "libx264", "-b:v", std::to_string(rate), "-preset", std::string(media::kX264Preset), "-threads",
          std::to_string(media::kX264Threads), "-c:a", "aac", "-b:a", "128k", out};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double one_minute_load() {
  double load[1] = {0.0};
  return getloadavg(load, 1) == 1 ? load[0] : 0.0;
}

// Velmora's export and the ffmpeg command line, alternately, `rounds` times each; the ratios are
// those of the medians (the machine is shared: a single pair is at the mercy of its neighbours).
void run_export(benchmark::State& state, const models::Project& project, const std::vector<std::string>& ffmpeg_cmd) {
  auto renderer = render::renderer_new();
  if (!renderer) {
    state.SkipWithError("no Vulkan device");
    return;
  }
  const auto rounds = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    std::vector<double> v_wall, v_cpu, f_wall, f_cpu, load;
    render::ExportStageTimes t;
    for (std::size_t round = 0; round < rounds; ++round) {
      load.push_back(one_minute_load());
      render::ExportStageTimes stages;
      const core::CancelToken never;
      const double cpu0 = bench::own_cpu_seconds();
      const auto t0 = std::chrono::steady_clock::now();
      auto frames = render::export_project_to_mp4(*renderer, project, bench::work_dir() / "velmora.mp4",
                                                  {1920, 1080, {30, 1}}, {}, never, &stages);
      v_wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      v_cpu.push_back(bench::own_cpu_seconds() - cpu0);
      if (!frames) {
        state.SkipWithError(frames.error().display().c_str());
        return;
      }
      const auto ffmpeg = run_timed(ffmpeg_cmd);
      if (ffmpeg.status != 0) {
        state.SkipWithError("ffmpeg failed");
        return;
      }
      f_wall.push_back(ffmpeg.wall_s);
      f_cpu.push_back(ffmpeg.cpu_s);
      for (auto field : {&render::ExportStageTimes::decode_ms, &render::ExportStageTimes::upload_ms,
                          &render::ExportStageTimes::composite_ms, &render::ExportStageTimes::readback_ms,
                          &render::ExportStageTimes::conversion_ms, &render::ExportStageTimes::encode_ms,
                          &render::ExportStageTimes::audio_ms}) {
        t.*field += stages.*field / static_cast<double>(rounds);
      }
      t.direct_frames = stages.direct_frames;
      t.composited_frames = stages.composited_frames;
    }
    state.SetIterationTime(median(v_wall));
    state.counters["velmora_s"] = median(v_wall);
    state.counters["ffmpeg_s"] = median(f_wall);
    state.counters["wall_ratio"] = median(v_wall) / median(f_wall);
    state.counters["velmora_cpu_s"] = median(v_cpu);
    state.counters["ffmpeg_cpu_s"] = median(f_cpu);
    state.counters["cpu_ratio"] = median(v_cpu) / median(f_cpu);
    state.counters["load"] = median(load);
    const double n = static_cast<double>(kFrames);
    state.counters["decode_ms"] = t.decode_ms / n;
    state.counters["upload_ms"] = t.upload_ms / n;
    state.counters["composite_ms"] = t.composite_ms / n;
    state.counters["readback_ms"] = t.readback_ms / n;
    state.counters["conversion_ms"] = t.conversion_ms / n;
    state.counters["encode_ms"] = t.encode_ms / n;
    state.counters["audio_ms"] = t.audio_ms / n;
    state.counters["direct_frames"] = static_cast<double>(t.direct_frames);
    state.counters["composited_frames"] = static_cast<double>(t.composited_frames);
  }
}

void BM_ExportOneClipVsFfmpeg(benchmark::State& state) {
  const auto src = bench::source("a.mp4", "testsrc2", 440);
  std::vector<std::string> cmd{"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", src.string()};
  for (auto& a : ffmpeg_encoder_args((bench::work_dir() / "ffmpeg.mp4").string())) cmd.push_back(a);
  run_export(state, one_clip_project(src), cmd);
}
BENCHMARK(BM_ExportOneClipVsFfmpeg)->Arg(5)->ArgName("rounds")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_ExportCompositedVsFfmpegFilters(benchmark::State& state) {
  const auto first = bench::source("a.mp4", "testsrc2", 440);
  const auto second = bench::source("b.mp4", "smptehdbars", 660);
  // The same picture: the first 30 s of each source, crossfaded over the second around the
  // junction, the title at the text layer's place, the LUT over everything.
  const std::string graph =
      "[0:v]trim=end_frame=915,setpts=PTS-STARTPTS[a];[1:v]trim=end_frame=915,setpts=PTS-STARTPTS[b];"
      "[a][b]xfade=transition=fade:duration=1:offset=29.5,trim=end_frame=1800[x];"
      "[x]drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:text=Velmora:fontsize=96:"
      "fontcolor=white:x=(w-text_w)/2-0.3*w:y=(h-text_h)/2-0.35*h[t];[t]lut3d=file=" +
      look_file().string() + "[v]";
  std::vector<std::string> cmd{"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", first.string(), "-i",
                               second.string(), "-filter_complex", graph, "-map", "[v]", "-map", "0:a"};
  for (auto& a : ffmpeg_encoder_args((bench::work_dir() / "ffmpeg-filters.mp4").string())) cmd.push_back(a);
  run_export(state, composited_project(first, second), cmd);
}
BENCHMARK(BM_ExportCompositedVsFfmpegFilters)
    ->Arg(3)
    ->ArgName("rounds")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
