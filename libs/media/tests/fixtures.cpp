#include "fixtures.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

extern char** environ;

namespace velmora::media::testing {
namespace {

const std::string& run_dir() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-media-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return tmpl;
  }();
  return dir;
}

struct Cleanup {
  Cleanup() { (void)run_dir(); }
  ~Cleanup() {
    std::error_code ec;
    std::filesystem::remove_all(run_dir(), ec);
  }
};

int spawn(const std::vector<std::string>& argv, int stdout_fd) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdout_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ffmpeg(std::initializer_list<std::string> args) {
  std::vector<std::string> v{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
  v.insert(v.end(), args);
  return v;
}

const std::string kVideoSrc = "testsrc2=s=64x36:r=30:d=1";
const std::string kAudioSrc = "sine=f=440:r=48000:d=1";

void make(const std::string& name, const std::string& out) {
  bool ok = false;
  if (name == "av.mp4") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", kVideoSrc, "-f", "lavfi", "-i", kAudioSrc, "-ac", "2", "-c:v",
                             "libx264", "-preset", "ultrafast", "-g", "10", "-pix_fmt", "yuv420p", "-c:a", "aac",
                             "-shortest", out}));
  } else if (name == "video_only.mp4") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", kVideoSrc, "-c:v", "libx264", "-preset", "ultrafast", "-g", "10",
                             "-pix_fmt", "yuv420p", out}));
  } else if (name == "tall.mp4") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=64x1080:r=30:d=0.1", "-c:v", "libx264", "-preset",
                             "ultrafast", "-pix_fmt", "yuv420p", out}));
  } else if (name == "rotated.mp4") {
    // The rotation tag becomes a display matrix only when the stream is copied.
    ok = run_program(ffmpeg({"-i", fixture("video_only.mp4"), "-c", "copy", "-metadata:s:v:0", "rotate=90", out}));
  } else if (name == "fragmented.mp4") {
    ok = run_program(ffmpeg({"-i", fixture("av.mp4"), "-c", "copy", "-movflags", "frag_keyframe+empty_moov", out}));
  } else if (name == "surround.wav") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "sine=f=440:r=48000:d=1", "-af", "pan=5.1|FC=c0", out}));
  } else if (name == "tone44k.wav") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "sine=f=1000:r=44100:d=1", "-af", "volume=0.5", "-c:a",
                             "pcm_s16le", out}));
  } else if (name == "cover.mp3") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", kAudioSrc, "-f", "lavfi", "-i", "color=red:s=16x16:d=1", "-map",
                             "0:a", "-map", "1:v", "-frames:v", "1", "-c:a", "libmp3lame", "-c:v", "mjpeg",
                             "-disposition:v", "attached_pic", "-id3v2_version", "3", out}));
  } else if (name == "hdr10.mp4") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=64x36:r=30:d=0.1", "-c:v", "libx264", "-preset",
                             "ultrafast", "-pix_fmt", "yuv420p10le", "-color_primaries", "bt2020", "-color_trc",
                             "smpte2084", "-colorspace", "bt2020nc", "-color_range", "pc", out}));
  } else if (name == "plain.mp3") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "sine=f=440:r=48000:d=2", "-c:a", "libmp3lame", "-write_xing", "0",
                             out}));
  } else if (name == "truncated.mp4") {
    const std::string whole = temp_path("faststart.mp4");
    ok = run_program(ffmpeg({"-i", fixture("av.mp4"), "-c", "copy", "-movflags", "+faststart", whole}));
    if (ok) {
      auto bytes = read_bytes(whole);
      bytes.resize(bytes.size() / 2);
      write_bytes(out, bytes);
    }
  } else if (name == "odd.mkv") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x36:r=30:d=0.1,scale=63:37", "-c:v", "rawvideo",
                             "-pix_fmt", "yuv420p", out}));
  } else if (name == "size_change.mkv") {
    // Two raw H.264 streams back to back, then put in a container as one stream.
    const std::string small = temp_path("small.h264");
    const std::string large = temp_path("large.h264");
    const std::string joined = temp_path("joined.h264");
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=64x36:r=30:d=0.2", "-c:v", "libx264", "-preset",
                             "ultrafast", "-f", "h264", small})) &&
         run_program(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=96x54:r=30:d=0.2", "-c:v", "libx264", "-preset",
                             "ultrafast", "-f", "h264", large}));
    if (ok) {
      auto bytes = read_bytes(small);
      const auto more = read_bytes(large);
      bytes.insert(bytes.end(), more.begin(), more.end());
      write_bytes(joined, bytes);
      ok = run_program(ffmpeg({"-f", "h264", "-i", joined, "-c", "copy", out}));
    }
  } else if (name == "garbage.bin") {
    std::vector<std::uint8_t> bytes(4096);
    std::uint32_t x = 12345;
    for (auto& b : bytes) {
      x = x * 1664525u + 1013904223u;
      b = static_cast<std::uint8_t>(x >> 24);
    }
    write_bytes(out, bytes);
    ok = true;
  } else if (name == "anim.gif") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=32x18:r=10:d=0.5", out}));
  } else if (name == "anim.png") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=32x18:r=10:d=0.5", "-plays", "0", "-f", "apng", out}));
  } else if (name == "still.png" || name == "still.jpg") {
    ok = run_program(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=32x18:r=1:d=1", "-frames:v", "1", out}));
  }
  if (!ok) throw std::runtime_error("could not generate fixture " + name);
}

}  // namespace

std::string temp_path(std::string_view name) {
  static Cleanup cleanup;
  static std::mutex mutex;
  static int counter = 0;
  std::lock_guard lock(mutex);
  return run_dir() + "/" + std::to_string(++counter) + "-" + std::string(name);
}

bool run_program(const std::vector<std::string>& argv) { return spawn(argv, -1) == 0; }

std::string run_capture(const std::vector<std::string>& argv) {
  const std::string out = temp_path("capture.txt");
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  const int rc = spawn(argv, fd);
  ::close(fd);
  if (rc != 0) return {};
  auto bytes = read_bytes(out);
  return std::string(bytes.begin(), bytes.end());
}

const std::string& fixture(std::string_view name) {
  static std::recursive_mutex mutex;
  static std::map<std::string, std::string, std::less<>> made;
  std::lock_guard lock(mutex);
  if (auto it = made.find(name); it != made.end()) return it->second;
  const std::string path = temp_path(name);
  make(std::string(name), path);
  return made.emplace(std::string(name), path).first->second;
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velmora::media::testing
