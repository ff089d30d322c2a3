#pragma once
// What the render benchmarks share: running the ffmpeg command line as a whole process with its
// wall and CPU time, the process's own CPU time, a private work directory, and the generated
// 60-second 1080p30 sources.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace velmora::bench {

struct Timed {
  double wall_s = 0.0;
  double cpu_s = 0.0;  // user + system
  int status = -1;     // exit status; -1 when it did not run or was killed
  std::string output;  // standard error, when captured
};

inline double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The CPU time of this process so far (every thread).
inline double own_cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Runs a program with an argument vector (no shell); its standard error is kept when
// `capture_stderr` is set, else discarded with its output.
inline Timed run_timed(const std::vector<std::string>& argv, bool capture_stderr = false) {
  Timed out;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  char err_path[] = "/tmp/velmora-bench-stderr-XXXXXX";
  const int err_fd = capture_stderr ? mkstemp(err_path) : -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (err_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc == 0) {
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    out.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.cpu_s = seconds(u.ru_utime) + seconds(u.ru_stime);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (err_fd >= 0) {
    if (FILE* f = fdopen(err_fd, "r")) {
      std::fseek(f, 0, SEEK_SET);
      char buf[4096];
      std::size_t n = 0;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.output.append(buf, n);
      std::fclose(f);
    }
    std::filesystem::remove(err_path);
  }
  return out;
}

// A private directory for the run's files (a minute of 1080p is large), removed at exit.
inline const std::filesystem::path& work_dir() {
  struct Dir {
    std::filesystem::path path;
    Dir() {
      std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-render-bench-XXXXXX").string();
      if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
      path = tmpl;
    }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Dir dir;
  return dir.path;
}

// A 60-second 1080p30 H.264 + AAC source made with the ffmpeg command line (once per run);
// `pattern` is a lavfi video source such as "testsrc2".
inline std::filesystem::path source(const std::string& name, const std::string& pattern, int tone_hz) {
  const auto file = work_dir() / name;
  if (std::filesystem::exists(file)) return file;
  const auto made = run_timed({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                               pattern + "=size=1920x1080:rate=30:duration=60", "-f", "lavfi", "-i",
                               "sine=frequency=" + std::to_string(tone_hz) + ":duration=60:sample_rate=48000", "-c:v",
                               "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k",
                               "-shortest", file.string()});
  if (made.status != 0) throw std::runtime_error("ffmpeg could not generate " + name);
  return file;
}

}  // namespace velmora::bench
