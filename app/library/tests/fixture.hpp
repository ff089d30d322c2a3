#pragma once
// Shared pieces of the library tests: a UI thread stand-in that runs posted closures on the test
// thread, media made with the ffmpeg command line, a storage layout in a scratch folder, and
// waiting for log lines and channel values.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "velmora/core/channel.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/renderer.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/test_support/queued_poster.hpp"

namespace velmora::library::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using FakePoster = test_support::QueuedPoster;

inline bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// What `command` writes to its standard output.
inline std::string capture(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

// ffmpeg -v error -y <input args> <output args> 'path'
inline bool ffmpeg(const std::string& args, const fs::path& out) {
  return run("ffmpeg -v error -y " + args + " '" + out.string() + "'");
}
inline bool make_video(const fs::path& out, int width, int height, double seconds, int rate = 30, bool audio = false) {
  std::string in = "-f lavfi -i testsrc=size=" + std::to_string(width) + "x" + std::to_string(height) +
                   ":rate=" + std::to_string(rate) + ":duration=" + std::to_string(seconds);
  if (audio) in += " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds);
  return ffmpeg(in + " -c:v libx264 -preset ultrafast -pix_fmt yuv420p" + std::string(audio ? " -c:a aac -shortest" : ""), out);
}
inline bool make_tone(const fs::path& out, double seconds, double volume = 1.0) {
  return ffmpeg("-f lavfi -i sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds) +
                    " -af volume=" + std::to_string(volume) + " -ac 2",
                out);
}
inline bool make_still(const fs::path& out, int width, int height) {
  return ffmpeg("-f lavfi -i color=red:s=" + std::to_string(width) + "x" + std::to_string(height) + " -frames:v 1", out);
}

inline bool gpu_available() {
  static const bool available = render::renderer_new().has_value();
  return available;
}
#define VELMORA_NEEDS_GPU() \
  if (!::velmora::library::testing::gpu_available()) GTEST_SKIP() << "no Vulkan device: rendering tests skipped"

// A storage layout whose cache root is a scratch folder.
struct Storage {
  test_support::TempDir dir{"library"};
  std::shared_ptr<settings::SharedStorageLayout> layout =
      settings::storage_layout_shared_new(settings::storage_layout_new(dir.path() / "cache").value());
  fs::path cache(settings::CacheId id) const { return *settings::storage_layout_shared_cache_dir(*layout, id); }
};

template <class T>
std::optional<T> recv_within(core::Receiver<T>& rx, std::chrono::milliseconds limit = 60s) {
  auto r = rx.recv_timeout(limit);
  if (!r) return std::nullopt;
  return std::move(*r);
}

inline bool wait_for_log(const core::LogCapture& log, std::string_view message, std::chrono::milliseconds limit = 60s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!log.contains(message)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

inline std::size_t count_logs(const core::LogCapture& log, std::string_view message) {
  std::size_t n = 0;
  for (const auto& r : log.records()) n += r.message == message ? 1U : 0U;
  return n;
}

}  // namespace velmora::library::testing
