#pragma once
// Audio decoding: the first audio stream of a media file as interleaved f32 samples at the
// caller's rate and channel count. Positions are frames (one sample per channel) at that rate;
// seeking is exact to the frame, and gaps in the source's timeline read as silence.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::media {

class AudioReader {
 public:
  virtual ~AudioReader() = default;
  AudioReader() = default;
  AudioReader(const AudioReader&) = delete;
  AudioReader& operator=(const AudioReader&) = delete;

  // Fills whole frames of `out` (a trailing partial frame is left untouched); returns the frames
  // written, fewer than asked only at the end of the stream.
  virtual core::Result<std::uint64_t, core::DecodeError> read(std::span<float> out) = 0;
  // Moves to `frame` (raised to 0) at the requested rate.
  virtual core::Result<void, core::DecodeError> seek(std::int64_t frame) = 0;
  // The frame the next read delivers first; none until the first read or seek anchors it.
  virtual std::optional<std::int64_t> position() const = 0;
};

core::Result<std::unique_ptr<AudioReader>, core::DecodeError> open_audio_reader(const std::string& path,
                                                                                std::uint32_t sample_rate,
                                                                                std::uint16_t channels);

}  // namespace velmora::media
