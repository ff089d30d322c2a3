// Decode throughput, random frame_at latency and encode throughput of the media library, each
// next to the ffmpeg command line doing the same work on the same generated 1080p30 file in the
// same run. Needs `ffmpeg` on PATH.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "velmora/media/encoder.hpp"
#include "velmora/media/video_decoder.hpp"

extern char** environ;

namespace {

using velmora::core::Rational;
using velmora::core::RationalTime;
using namespace velmora::media;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSeconds = 4;
constexpr int kFrames = 30 * kSeconds;
constexpr const char* kPreset = "veryfast";  // the encoder's own preset

// Runs a program with an argument vector; `stdin_fd` (or /dev/null) as its input.
int run(const std::vector<std::string>& argv, int stdin_fd = -1, pid_t* started = nullptr) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  if (started != nullptr) {
    *started = pid;
    return 0;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private directory for the run's files, removed at exit.
struct WorkDir {
  std::string path;
  WorkDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-media-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = tmpl;
  }
  ~WorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& work_dir() {
  static const WorkDir dir;
  return dir.path;
}

// The 1080p30 H.264 source every decode benchmark reads, made once per run.
const std::string& source_file() {
  static const std::string path = [] {
    const std::string p = work_dir() + "/source-1080p30.mp4";
    const int rc = run({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                        "testsrc2=s=1920x1080:r=30:d=" + std::to_string(kSeconds), "-c:v", "libx264", "-preset",
                        kPreset, "-g", "30", "-pix_fmt", "yuv420p", p});
    if (rc != 0) throw std::runtime_error("ffmpeg could not generate the benchmark source");
    return p;
  }();
  return path;
}

void BM_DecodeAll_Velmora(benchmark::State& state) {
  (void)source_file();  // generated outside the timed loop
  for (auto _ : state) {
    auto d = open_video_decoder(source_file(), DecodeMode::Cpu);
    if (!d) state.SkipWithError(d.error().display().c_str());
    int frames = 0;
    while (true) {
      auto f = d.value()->next_frame();
      if (!f || !f.value()) break;
      benchmark::DoNotOptimize(f.value()->payload.planes());
      ++frames;
    }
    state.counters["frames"] = frames;
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DecodeAll_Velmora)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_DecodeAll_FfmpegCli(benchmark::State& state) {
  (void)source_file();
  for (auto _ : state) {
    run({"ffmpeg", "-nostdin", "-loglevel", "error", "-i", source_file(), "-pix_fmt", "nv12", "-f", "null", "-"});
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DecodeAll_FfmpegCli)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

std::vector<std::int64_t> random_frames(int count) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::int64_t> pick(0, kFrames - 1);
  std::vector<std::int64_t> out;
  for (int i = 0; i < count; ++i) out.push_back(pick(rng));
  return out;
}

// An open decoder answering random times (what a scrubbing preview does).
void BM_FrameAtRandom_Velmora(benchmark::State& state) {
  auto d = open_video_decoder(source_file(), DecodeMode::Cpu);
  if (!d) {
    state.SkipWithError(d.error().display().c_str());
    return;
  }
  const auto targets = random_frames(64);
  std::size_t i = 0;
  for (auto _ : state) {
    auto f = d.value()->frame_at(RationalTime(targets[i++ % targets.size()], Rational(30, 1)));
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_FrameAtRandom_Velmora)->Unit(benchmark::kMillisecond)->Iterations(32)->UseRealTime();

// Opening the file as well, as the command line must.
void BM_FrameAtRandomCold_Velmora(benchmark::State& state) {
  (void)source_file();
  const auto targets = random_frames(64);
  std::size_t i = 0;
  for (auto _ : state) {
    auto d = open_video_decoder(source_file(), DecodeMode::Cpu);
    auto f = d.value()->frame_at(RationalTime(targets[i++ % targets.size()], Rational(30, 1)));
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_FrameAtRandomCold_Velmora)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();

void BM_FrameAtRandom_FfmpegCli(benchmark::State& state) {
  (void)source_file();
  const auto targets = random_frames(64);
  std::size_t i = 0;
  for (auto _ : state) {
    const double seconds = static_cast<double>(targets[i++ % targets.size()]) / 30.0;
    run({"ffmpeg", "-nostdin", "-loglevel", "error", "-ss", std::to_string(seconds), "-i", source_file(), "-frames:v",
         "1", "-pix_fmt", "nv12", "-f", "null", "-"});
  }
}
BENCHMARK(BM_FrameAtRandom_FfmpegCli)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();

// A few distinct RGBA frames cycled through, so the encoder sees motion.
const std::vector<std::vector<std::uint8_t>>& rgba_frames() {
  static const std::vector<std::vector<std::uint8_t>> frames = [] {
    std::vector<std::vector<std::uint8_t>> out(8, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 4));
    for (std::size_t k = 0; k < out.size(); ++k) {
      for (std::size_t y = 0; y < kHeight; ++y) {
        for (std::size_t x = 0; x < kWidth; ++x) {
          std::uint8_t* p = out[k].data() + (y * kWidth + x) * 4;
          p[0] = static_cast<std::uint8_t>(x + k * 16);
          p[1] = static_cast<std::uint8_t>(y + k * 8);
          p[2] = static_cast<std::uint8_t>((x ^ y) + k);
          p[3] = 255;
        }
      }
    }
    return out;
  }();
  return frames;
}

constexpr int kEncodeFrames = 60;

void BM_Encode_Velmora(benchmark::State& state) {
  const auto& frames = rgba_frames();
  for (auto _ : state) {
    EncoderConfig cfg;
    cfg.width = kWidth;
    cfg.height = kHeight;
    cfg.frame_rate = Rational(30, 1);
    auto enc = open_mp4_encoder(work_dir() + "/ours.mp4", cfg);
    if (!enc) {
      state.SkipWithError(enc.error().display().c_str());
      return;
    }
    for (int i = 0; i < kEncodeFrames; ++i) {
      DecodedFrame f;
      f.payload = FramePayload::cpu({Plane{frames[static_cast<std::size_t>(i) % frames.size()], kWidth * 4, kHeight}});
      f.pts = RationalTime(i, Rational(30, 1));
      f.width = kWidth;
      f.height = kHeight;
      f.visible = VisibleRect{0, 0, kWidth, kHeight};
      f.format = PixelFormat::Rgba8;
      (void)enc.value()->write_video_frame(f);
    }
    (void)enc.value()->finish();
  }
  state.SetItemsProcessed(state.iterations() * kEncodeFrames);
}
BENCHMARK(BM_Encode_Velmora)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The same RGBA frames piped into ffmpeg, encoded at the same bit rate and preset.
void BM_Encode_FfmpegCli(benchmark::State& state) {
  const auto& frames = rgba_frames();
  const std::string rate = std::to_string(h264_bit_rate(kWidth, kHeight, Rational(30, 1)));
  for (auto _ : state) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    pid_t pid = 0;
    run({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgba", "-s", "1920x1080",
         "-r", "30", "-i", "pipe:0", "-c:v", "libx264", "-preset", kPreset, "-b:v", rate, "-pix_fmt", "nv12",
         work_dir() + "/cli.mp4"},
        fds[0], &pid);
    close(fds[0]);
    for (int i = 0; i < kEncodeFrames; ++i) {
      const auto& f = frames[static_cast<std::size_t>(i) % frames.size()];
      std::size_t written = 0;
      while (written < f.size()) {
        const ssize_t n = write(fds[1], f.data() + written, f.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
      }
    }
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  state.SetItemsProcessed(state.iterations() * kEncodeFrames);
}
BENCHMARK(BM_Encode_FfmpegCli)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
