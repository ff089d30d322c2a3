// How the encoder's x264 preset and thread count were chosen: the export benchmark's one-clip
// source transcoded by the ffmpeg command line at the export's bit rate with each preset
// (veryfast, faster, fast, medium) and thread count (0 is x264's own choice), timed as whole
// processes, and the result's quality against the source measured with ffmpeg's psnr and ssim
// filters. The choice is the fastest wall time whose quality is not below veryfast's (at its
// own thread choice); it is reported as the `chosen` row (1) next to every measured row.

#include <benchmark/benchmark.h>

#include <regex>
#include <string>

#include "bench_process.hpp"
#include "velmora/media/encoder.hpp"

namespace {

using namespace velmora;

struct Quality {
  double psnr = 0.0;
  double ssim = 0.0;
};

Quality quality(const std::string& encoded, const std::string& source) {
  const auto measured = bench::run_timed({"ffmpeg", "-nostdin", "-v", "info", "-i", encoded, "-i", source, "-lavfi",
                                          "[0:v]split[a][b];[1:v]split[c][d];[a][c]psnr;[b][d]ssim", "-f", "null",
                                          "-"},
                                         true);
  Quality q;
  std::smatch m;
  if (std::regex_search(measured.output, m, std::regex("average:([0-9.]+)"))) q.psnr = std::stod(m[1]);
  if (std::regex_search(measured.output, m, std::regex("All:([0-9.]+)"))) q.ssim = std::stod(m[1]);
  return q;
}

void BM_X264PresetAndThreads(benchmark::State& state) {
  static const char* const kPresets[] = {"veryfast", "faster", "fast", "medium"};
  const std::string preset = kPresets[state.range(0)];
  const auto threads = std::to_string(state.range(1));
  const auto src = bench::source("a.mp4", "testsrc2", 440).string();
  const auto out = (bench::work_dir() / "x264.mp4").string();  // one at a time: a minute of 1080p is large
  const auto rate = std::to_string(media::h264_bit_rate(1920, 1080, {30, 1}));
  for (auto _ : state) {
    const auto run = bench::run_timed({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", src, "-c:v", "libx264", "-b:v",
                                       rate, "-preset", preset, "-threads", threads, "-c:a", "aac", "-b:a", "128k",
                                       out});
    if (run.status != 0) {
      state.SkipWithError("ffmpeg failed");
      return;
    }
    state.SetIterationTime(run.wall_s);
    const Quality q = quality(out, src);
    state.counters["wall_s"] = run.wall_s;
    state.counters["cpu_s"] = run.cpu_s;
    state.counters["psnr"] = q.psnr;
    state.counters["ssim"] = q.ssim;
    state.counters["chosen"] = preset == media::kX264Preset && state.range(1) == media::kX264Threads ? 1 : 0;
  }
}
BENCHMARK(BM_X264PresetAndThreads)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 4, 8, 16}})
    ->ArgNames({"preset", "threads"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
