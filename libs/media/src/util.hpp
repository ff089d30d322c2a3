#pragma once
// Small helpers shared by the media sources: message templates, UTF-8 checks, bounded whole-file
// reads and the opening of an FFmpeg input.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ffmpeg.hpp"
#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::media {

// Largest file read whole into memory (images, Lottie documents).
inline constexpr std::uint64_t kMaxWholeFileBytes = 256ull << 20;

// Reads a whole regular file of at most `max_bytes`; FIFOs and devices are refused without
// blocking. The error is the reason alone ("not a regular file", "No such file or directory").
core::Result<std::string, std::string> read_whole_file(const std::string& path, std::uint64_t max_bytes);

// FFmpeg's own console output is limited to errors (once per process).
void quiet_ffmpeg_logs();

// Opens `path` as a local media file and reads its stream information. Only the file itself is
// read: only the demuxers of the imported containers are allowed, no other protocol (network,
// other files) may be reached from inside it, and a path that is not a regular file is refused
// before it can block.
core::Result<ff::InputPtr, core::DecodeError> open_input(const std::string& path);

// The first audio stream, or -1.
int first_audio_stream(const AVFormatContext* input) noexcept;

// Converts a timestamp counted in `tb` to 100 ns units (exact, rounded to nearest).
std::int64_t to_hundred_nanos(std::int64_t ts, AVRational tb) noexcept;
std::int64_t from_hundred_nanos(std::int64_t hns, AVRational tb) noexcept;

}  // namespace velmora::media
