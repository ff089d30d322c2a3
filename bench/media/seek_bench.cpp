// One frame from the middle of a 60-second 1080p30 file (key frames every 250 frames, so the
// frame at 37.3 s lies 119 frames after the key frame at 33.3 s), as whole processes: our
// decoder in a one-frame tool against `ffmpeg -ss 37.3 -i SRC -frames:v 1 -f null -`. Runs
// alternate, five of each; the medians and their ratio are reported.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double wall_s = 0.0;
  double cpu_s = 0.0;
  int status = -1;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

Run run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run out;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    out.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.cpu_s = seconds(u.ru_utime) + seconds(u.ru_stime);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return out;
}

// The 60-second source, made once per run in a private directory that is removed at exit.
const std::string& source() {
  struct Dir {
    std::filesystem::path path;
    Dir() {
      std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-seek-bench-XXXXXX").string();
      if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
      path = tmpl;
    }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Dir dir;
  static const std::string path = [] {
    const std::string p = (dir.path / "src.mp4").string();
    const Run made = run({"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=60",
                          "-f", "lavfi", "-i", "sine=frequency=440:duration=60:sample_rate=48000", "-c:v", "libx264",
                          "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-shortest", p});
    if (made.status != 0) throw std::runtime_error("ffmpeg could not generate the source");
    return p;
  }();
  return path;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The one-frame tool sits beside this benchmark.
std::string tool_path() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velmora_frame_at").string();
}

void BM_FrameAt37sVsFfmpegSeek(benchmark::State& state) {
  const std::string& src = source();
  const std::vector<std::string> ours{tool_path(), src, "37.3"};
  const std::vector<std::string> theirs{"ffmpeg", "-nostdin", "-v", "error", "-ss", "37.3", "-i", src, "-frames:v", "1",
                                        "-f", "null", "-"};
  for (auto _ : state) {
    std::vector<double> v_wall, v_cpu, f_wall, f_cpu;
    for (int i = 0; i < 5; ++i) {
      const Run v = run(ours);
      const Run f = run(theirs);
      if (v.status != 0 || f.status != 0) {
        state.SkipWithError("a run failed");
        return;
      }
      v_wall.push_back(v.wall_s);
      v_cpu.push_back(v.cpu_s);
      f_wall.push_back(f.wall_s);
      f_cpu.push_back(f.cpu_s);
    }
    state.SetIterationTime(median(v_wall));
    state.counters["velmora_ms"] = median(v_wall) * 1e3;
    state.counters["ffmpeg_ms"] = median(f_wall) * 1e3;
    state.counters["wall_ratio"] = median(v_wall) / median(f_wall);
    state.counters["cpu_ratio"] = median(v_cpu) / median(f_cpu);
  }
}
BENCHMARK(BM_FrameAt37sVsFfmpegSeek)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
