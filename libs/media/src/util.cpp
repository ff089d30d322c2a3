#include "util.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "texts.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::media {

using core::DecodeError;
using core::err;

core::Result<std::string, std::string> read_whole_file(const std::string& path, std::uint64_t max_bytes) {
  auto r = core::read_regular_file(path, max_bytes);
  if (r) return std::move(r).value();
  const core::FileError& e = r.error();
  switch (e.kind) {
    case core::FileError::Kind::NotRegular: return err(std::string("not a regular file"));
    case core::FileError::Kind::Symlink: return err(std::string("symbolic link refused"));
    case core::FileError::Kind::Io: break;
  }
  // Io messages carry "<path>: <reason>"; the caller adds the path itself.
  const std::string prefix = path + ": ";
  if (e.message.rfind(prefix, 0) == 0) return err(e.message.substr(prefix.size()));
  return err(e.message);
}

namespace {

// A path naming something other than a regular file (a FIFO, a device) is refused here, so that
// opening it can never block the calling worker.
std::string regular_file_problem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return {};
}

// Failures of the file itself; everything else a demuxer reports while opening means it does not
// understand the bytes.
bool is_system_error(int rc) {
  for (int e : {ENOENT, EACCES, EPERM, EIO, ENOMEM, EISDIR, ENXIO, EMFILE, ENFILE}) {
    if (rc == AVERROR(e)) return true;
  }
  return false;
}

// The demuxers of the containers Velmora imports (mp4, mov, m4v, m4a; mkv, webm; mp3; wav; aac;
// ogg; flac). Each reads the one file it is given. Playlists (hls), concat lists, image sequences
// and every other demuxer that opens further files by name are left out: a file of any name could
// otherwise make a decoder read a FIFO or a file outside the folder it came in.
constexpr const char* kImportedDemuxers = "mov,matroska,mp3,wav,aac,ogg,flac";

}  // namespace

void quiet_ffmpeg_logs() {
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_ERROR);
    return true;
  }();
  (void)quiet;
}

core::Result<ff::InputPtr, DecodeError> open_input(const std::string& path) {
  if (!core::utf8_valid(path)) return err(DecodeError::open(std::string(texts::kPathNotUtf8)));
  if (const std::string problem = regular_file_problem(path); !problem.empty()) {
    return err(DecodeError::open(core::fill(texts::kBothOpensFailed, {problem, problem})));
  }
  quiet_ffmpeg_logs();
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", kImportedDemuxers, 0);
  AVFormatContext* raw = nullptr;
  const std::string url = "file:" + path;
  const int rc = avformat_open_input(&raw, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (rc < 0) {
    if (!is_system_error(rc)) return err(DecodeError::unsupported(std::string(texts::kContainerNotRecognised)));
    const std::string t = ff::error_text(rc);
    return err(DecodeError::open(core::fill(texts::kBothOpensFailed, {t, t})));
  }
  ff::InputPtr input(raw);
  if (const int info = avformat_find_stream_info(input.get(), nullptr); info < 0) {
    if (!is_system_error(info)) return err(DecodeError::unsupported(std::string(texts::kContainerNotRecognised)));
    return err(DecodeError::open(ff::error_text(info)));
  }
  return input;
}

int first_audio_stream(const AVFormatContext* input) noexcept {
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) return static_cast<int>(i);
  }
  return -1;
}

std::int64_t to_hundred_nanos(std::int64_t ts, AVRational tb) noexcept {
  return av_rescale_q_rnd(ts, tb, AVRational{1, 10'000'000},
                          static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

std::int64_t from_hundred_nanos(std::int64_t hns, AVRational tb) noexcept {
  return av_rescale_q_rnd(hns, AVRational{1, 10'000'000}, tb,
                          static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

namespace ff {
std::string error_text(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}
}  // namespace ff

}  // namespace velmora::media
