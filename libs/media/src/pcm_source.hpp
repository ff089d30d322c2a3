#pragma once
// The audio reader's two halves: a source of decoded PCM samples (FFmpeg, or a fake in tests)
// and the buffered reader that brings them to the caller's rate and channel count exactly,
// seeking to the frame and filling gaps with silence.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/media/audio_reader.hpp"

namespace velmora::media {

// What a source delivers: interleaved signed 16-bit or 32-bit float samples.
struct PcmFormat {
  std::uint32_t rate = 0;
  std::uint32_t channels = 0;
  bool is_i16 = false;
};

// One read of a source: possibly a block of samples stamped in 100 ns units, possibly the end.
struct PcmRead {
  bool end_of_stream = false;
  bool has_sample = false;
  std::int64_t timestamp = 0;
  std::vector<std::uint8_t> bytes;
};

class PcmSource {
 public:
  virtual ~PcmSource() = default;
  virtual PcmFormat format() const = 0;
  // A failure is a Decode error.
  virtual core::Result<void, core::DecodeError> read(PcmRead& out) = 0;
  // Repositions at `hundred_nanos`; a failure is a Seek error and changes nothing.
  virtual core::Result<void, core::DecodeError> set_position(std::int64_t hundred_nanos) = 0;
};

// Maps one frame of `in` (s channels) to `out` (c channels):
//   s = c  unchanged;  s = 1  the mono sample everywhere;  c = 1  the mean of the sources;
//   5.1 to stereo  each side with the centre and its surround at -3 dB, the LFE dropped;
//   otherwise  output i takes source min(i, s - 1).
void map_channels(std::span<const float> in, std::span<float> out) noexcept;

// The reader over any source. `total_frames` is the stream length at `sample_rate`, when known.
std::unique_ptr<AudioReader> make_buffered_audio_reader(std::unique_ptr<PcmSource> source, std::uint32_t sample_rate,
                                                        std::uint16_t channels,
                                                        std::optional<std::uint64_t> total_frames);

// How the FFmpeg source delivers samples: converted by the resampler to exactly the requested
// format, or in the stream's own rate and layout (float, else 16-bit) for the reader to convert.
enum class AudioRoad { Exact, Native };

core::Result<std::unique_ptr<AudioReader>, core::DecodeError> open_audio_reader_on(const std::string& path,
                                                                                   std::uint32_t sample_rate,
                                                                                   std::uint16_t channels,
                                                                                   AudioRoad road);

}  // namespace velmora::media
