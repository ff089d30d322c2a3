#pragma once
// The project's audio as one stream of interleaved stereo f32 at 48 kHz: every audible clip's
// sound read, retimed, gained and summed, block by block; and the speech noise reduction that
// a clip's denoise flag puts in front of its reader.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/media/audio_reader.hpp"
#include "velmora/models/param.hpp"
#include "velmora/models/project.hpp"

namespace velmora::render {

inline constexpr std::uint32_t kMixSampleRate = 48000;
inline constexpr std::size_t kDenoiseFrame = 480;

// Tick t at num/den as a 48 kHz sample frame: t × 48000 × den / num, truncated, saturated; 0 for
// an invalid rate.
std::int64_t ticks_to_sample_frames(std::int64_t ticks, core::Rational rate) noexcept;

// --- noise suppression ---

// One channel's speech suppressor state: 480 samples on the 16-bit scale in, 480 out.
class NoiseSuppressor {
 public:
  virtual ~NoiseSuppressor() = default;
  virtual void process(std::span<const float, kDenoiseFrame> in, std::span<float, kDenoiseFrame> out) = 0;
};
enum class SuppressorKind : std::uint8_t { Speex, WebRtc };
// The suppressor the mix-down uses.
inline constexpr SuppressorKind kDefaultSuppressor = SuppressorKind::Speex;
std::unique_ptr<NoiseSuppressor> noise_suppressor_new(SuppressorKind kind = kDefaultSuppressor);

// An audio reader whose every channel passes through a suppressor. The first processed frame
// after creation or a seek is discarded; trailing samples short of a whole frame never come out.
class DenoiseSource final : public media::AudioReader {
 public:
  DenoiseSource(std::unique_ptr<media::AudioReader> inner, std::size_t channels,
                SuppressorKind kind = kDefaultSuppressor);
  core::Result<std::uint64_t, core::DecodeError> read(std::span<float> out) override;
  core::Result<void, core::DecodeError> seek(std::int64_t frame) override;
  std::optional<std::int64_t> position() const override;
  std::size_t queued_frames() const noexcept { return queue_.size() / channels_; }

 private:
  void reset_states();
  void process_frame();
  SuppressorKind kind_;
  std::vector<std::unique_ptr<NoiseSuppressor>> states_;
  std::vector<float> queue_;
  std::vector<std::vector<float>> pending_;
  std::vector<float> out_frames_;
  std::vector<float> in_frames_;
  std::vector<float> read_buffer_;
  std::unique_ptr<media::AudioReader> inner_;
  std::size_t channels_;
  bool drop_next_frame_ = true;
};

// --- mix-down ---

struct SourceTimeMap {
  enum class Kind : std::uint8_t { Identity, Ratio, Curve };
  Kind kind = Kind::Identity;
  std::int32_t num = 1;
  std::int32_t den = 1;
  models::Param<float> curve;
};

struct MixSource {
  std::filesystem::path path;
  models::Param<float> volume;  // keyframe ticks in clip-local sample frames
  SourceTimeMap time_map;
  std::int64_t source_length = 0;
  double average_speed = 1.0;
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::int64_t source_start = 0;
  std::int64_t fade_in = 0;
  std::int64_t fade_out = 0;
  std::unique_ptr<media::AudioReader> reader;
  bool denoise = false;
  bool exhausted = false;
};

// Opens a reader at 48 kHz stereo; tests substitute their own.
using AudioReaderOpener = std::function<core::Result<std::unique_ptr<media::AudioReader>, core::DecodeError>(
    const std::string& path)>;

struct AudioMixdown {
  std::vector<MixSource> sources;
  std::vector<float> scratch;
  std::vector<float> source_window;
  AudioReaderOpener open_reader;  // empty: media::open_audio_reader
};

// None when no clip can be heard.
std::optional<AudioMixdown> build_audio_mixdown(const models::Project& project);
// Fills `block` (even length) with frames [start, start + length / 2) of the mix.
core::Result<void, core::DecodeError> mix_audio_block(AudioMixdown& mix, std::int64_t start, std::span<float> block);

}  // namespace velmora::render
