#pragma once
// MP4 writing: H.264 video from straight RGBA or NV12 frames and, optionally, AAC audio from
// interleaved f32 blocks. Only `finish` completes the file; an encoder dropped unfinished leaves
// an incomplete file behind.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/media/frame.hpp"

namespace velmora::media {

struct AudioTrackConfig {
  std::uint32_t sample_rate = 48000;
  std::uint16_t channels = 2;
};

enum class ColourStandard : std::uint8_t { Bt709 = 0, Bt601 = 1 };

struct EncoderConfig {
  std::optional<AudioTrackConfig> audio;  // absent: video only
  // Largest distance between key frames in frames; absent: the encoder's default.
  std::optional<std::uint32_t> keyframe_interval;
  ColourStandard colour = ColourStandard::Bt709;
  std::uint32_t width = 0;  // both even and non-zero
  std::uint32_t height = 0;
  core::Rational frame_rate{30, 1};  // both parts at least 1
};

class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;
  VideoEncoder() = default;
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // A CPU frame whose visible size is the output size, stamped with its `pts`: Rgba8 (converted
  // to the configured colour standard), or Nv12 already in that standard (taken as it is).
  virtual core::Result<void, core::EncodeError> write_video_frame(const DecodedFrame& frame) = 0;
  // Interleaved samples at the track's rate and channel count, starting at `start`.
  virtual core::Result<void, core::EncodeError> write_audio_block(std::span<const float> samples,
                                                                  core::RationalTime start) = 0;
  // Flushes both encoders and writes the file's index; later calls do nothing.
  virtual core::Result<void, core::EncodeError> finish() = 0;
};

// Replaces any file at `path` once the configuration has been checked.
core::Result<std::unique_ptr<VideoEncoder>, core::EncodeError> open_mp4_encoder(const std::string& path,
                                                                                const EncoderConfig& config);

// The x264 speed preset and thread count (0: x264's own choice) of every H.264 stream, chosen by
// measurement (bench/render): the fastest whose quality against the source is not below
// veryfast's.
inline constexpr std::string_view kX264Preset = "veryfast";
inline constexpr int kX264Threads = 0;

// (fps × width × height × 0.1) bits per second, within [1,000,000, 60,000,000].
std::uint32_t h264_bit_rate(std::uint32_t width, std::uint32_t height, core::Rational frame_rate) noexcept;

// An audio sample as 16-bit PCM: clamped to [-1, 1], times 32767, truncated; NaN is 0.
std::int16_t pcm16_from_float(float sample) noexcept;

}  // namespace velmora::media
