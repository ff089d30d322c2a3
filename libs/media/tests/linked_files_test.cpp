// A media file is read on its own: a file that is really a playlist or a concat list naming other
// files (a FIFO, a file outside the folder it came in) is refused by every opener instead of being
// followed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include "fixtures.hpp"
#include "velmora/media/audio_reader.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/media/video_decoder.hpp"
#include "velmora/media/waveform.hpp"

namespace velmora::media {
namespace {

using testing::temp_path;

std::vector<std::uint8_t> bytes_of(std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

std::string make_dir(const std::string& path) {
  EXPECT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
  return path;
}

// An MPEG-TS segment with video and audio: what a playlist names.
std::string segment(const std::string& dir) {
  const std::string path = dir + "/seg.ts";
  EXPECT_TRUE(testing::run_program({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                    "testsrc2=s=64x36:r=30:d=0.5", "-f", "lavfi", "-i", "sine=f=440:r=48000:d=0.5",
                                    "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-f", "mpegts", path}));
  return path;
}

std::string hls_naming(const std::string& path, const std::string& target) {
  testing::write_bytes(path, bytes_of("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.5,\n" + target +
                                      "\n#EXT-X-ENDLIST\n"));
  return path;
}

struct Opener {
  const char* name;
  std::function<std::string(const std::string&)> open;  // "" when the file opened
};

template <class R>
std::string failure_of(const R& r) {
  return r.has_value() ? std::string() : r.error().display();
}

const Opener kOpeners[] = {
    {"probe", [](const std::string& p) { return failure_of(probe_media_file(p)); }},
    {"video decoder", [](const std::string& p) { return failure_of(open_video_decoder(p, DecodeMode::Cpu)); }},
    {"audio reader", [](const std::string& p) { return failure_of(open_audio_reader(p, 48000, 2)); }},
    {"waveform", [](const std::string& p) { return failure_of(read_peak_envelope(p, 1024)); }},
};

constexpr std::string_view kRefused = "unsupported: FFmpeg does not recognize this container format";

TEST(LinkedFiles, PlaylistsAndConcatListsNamingOtherFilesAreRefused) {
  const std::string root = make_dir(temp_path("linked"));
  const std::string bundle = make_dir(root + "/bundle");
  make_dir(root + "/outside");
  make_dir(bundle + "/sub");
  const std::string seg_outside = segment(root + "/outside");
  segment(bundle + "/sub");
  const std::string concat = bundle + "/list.mp4";
  testing::write_bytes(concat, bytes_of("ffconcat version 1.0\nfile 'sub/seg.ts'\n"));
  const std::string files[] = {
      hls_naming(bundle + "/relative.mp4", "../outside/seg.ts"),
      hls_naming(bundle + "/absolute.mp4", seg_outside),
      concat,
  };
  for (const auto& file : files) {
    for (const auto& opener : kOpeners) {
      EXPECT_EQ(opener.open(file), kRefused) << opener.name << " opened " << file;
    }
  }
}

// Before playlists were refused, opening one that names a FIFO blocked for ever. The guard below
// only keeps a regression from hanging the run: it opens the FIFO's writing end so that a blocked
// reader sees the end of the data, and reports the opener as blocked.
TEST(LinkedFiles, PlaylistNamingAFifoDoesNotBlock) {
  const std::string dir = make_dir(temp_path("fifo"));
  const std::string fifo = dir + "/seg.ts";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string playlist = hls_naming(dir + "/clip.mp4", "seg.ts");
  for (const auto& opener : kOpeners) {
    auto result = std::async(std::launch::async, [&] { return opener.open(playlist); });
    bool blocked = false;
    while (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      blocked = true;
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    }
    EXPECT_FALSE(blocked) << opener.name << " blocked on the FIFO";
    EXPECT_EQ(result.get(), kRefused) << opener.name;
  }
}

}  // namespace
}  // namespace velmora::media
