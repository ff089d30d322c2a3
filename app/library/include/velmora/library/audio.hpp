#pragma once
// Playback sound: the audio output opened at start-up, the mixer thread "velmora-audio-mixer"
// that renders the project's mix ahead of the device in blocks of 1024 stereo frames, and the
// clock the timeline's playhead follows.
//
//   UI thread ── Play/Stop/Scrub ─▶ mixer thread ── blocks (6 ahead) ─▶ device callback
//   preview worker ── project ──▶        ▲ spent blocks come back ◀──────────┘
//
// Every play and every scrub starts a new generation; the device plays only blocks of the
// current one, so a seek is heard at once without flushing. The callback never blocks, allocates
// or frees: blocks travel through lock-free rings and the mixer thread reuses or frees them.
//
// Without a device (none, or it fails to open) there is no mixer: play and stop only change the
// clock and the playhead runs on the wall clock. A device that stops calling back for 500 ms
// while it should be playing is treated as gone: the playhead falls back to the wall clock
// rather than freezing.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <variant>

#include "velmora/core/cancel.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/library/activity.hpp"
#include "velmora/library/audio_device.hpp"
#include "velmora/worker/media_requests.hpp"

namespace velmora::library {

inline constexpr std::size_t kMixBlockFrames = 1024;
inline constexpr std::size_t kMixBlockSamples = 2 * kMixBlockFrames;
inline constexpr std::size_t kMixBlocksAhead = 6;
inline constexpr std::uint32_t kScrubBlocks = 4;
inline constexpr std::chrono::milliseconds kMixerCommandWait{4};
inline constexpr std::chrono::milliseconds kDeviceSilenceLimit{500};

// Shared by the UI thread, the device callback and the holders of a handle; atomics only.
struct AudioClock {
  std::atomic<std::uint64_t> generation{0};
  std::atomic<std::int64_t> start_tick{0};       // timeline ticks
  std::atomic<std::uint64_t> frames_played{0};   // 48 kHz frames since the last play
  std::atomic<std::uint64_t> underruns{0};       // callbacks that ran out of blocks while playing
  std::atomic<bool> playing{false};
  std::atomic<bool> scrubbing{false};
  std::atomic<std::int64_t> last_callback_ns{0};  // steady clock, written by every device callback
  std::atomic<bool> device_lost{false};           // latched once the device went silent
};

struct MixerPlay {
  std::int64_t tick = 0;
  std::uint64_t generation = 0;
};
struct MixerStop {};
struct MixerScrub {
  std::int64_t tick = 0;
  std::uint64_t generation = 0;
};
using MixerCommand = std::variant<MixerPlay, MixerStop, MixerScrub>;

// The cloneable part of the output. No senders: no device.
struct AudioHandle {
  std::optional<core::Sender<MixerCommand>> mixer;
  std::optional<core::Sender<worker::MixerProject>> projects;  // for the preview worker
  std::shared_ptr<AudioClock> clock = std::make_shared<AudioClock>();
  std::uint32_t sample_rate = 0;  // 48000, or 0 without a device
};

struct BlockPipe;  // the rings between the mixer and the device

// Lives for the whole run. Dropping it stops the stream first, then stops and joins the mixer.
class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(AudioOutput&&) noexcept = default;
  AudioOutput& operator=(AudioOutput&&) noexcept;
  ~AudioOutput();

  const AudioHandle& handle() const { return handle_; }
  bool has_device() const { return stream_ != nullptr; }

 private:
  friend AudioOutput audio_output_open(AudioDeviceLayer& layer);
  void shut_down();
  AudioHandle handle_;
  std::shared_ptr<BlockPipe> pipe_;
  std::unique_ptr<AudioStream> stream_;
  std::shared_ptr<core::CancelToken> mixer_stop_;
  std::thread mixer_;
};

// Never fails: a device that cannot be opened gives the output without one (logged at warning).
AudioOutput audio_output_open(AudioDeviceLayer& layer);

// The preview worker's publish step; dropped without a mixer or once it has ended.
void audio_mixer_send_project(const AudioHandle& handle, worker::MixerProject project);

// --- the transport, on the UI thread (the clock is written before the command goes) ---
// Playback from `tick`: at speed 1/1 a new generation and MixerPlay; at any other speed nothing
// is heard (as stop) and the playhead runs on the wall clock. Sets the activity's playing flag.
void transport_play(const AudioHandle& handle, PreviewActivity& activity, std::int64_t tick, std::int32_t speed_num,
                    std::int32_t speed_den);
void transport_stop(const AudioHandle& handle, PreviewActivity& activity);
// A preview frame request at `tick` (every seek): noted on the activity; while the timeline is
// not playing and a mixer exists, a new generation and a scrub burst of four blocks.
void transport_frame_request(const AudioHandle& handle, PreviewActivity& activity, std::int64_t tick,
                             bool timeline_playing);

// The playhead. From the frames the device played when a mixer exists, the speed is 1/1 and the
// device still answers; else from the wall clock scaled by the speed. Clamped to 32-bit ticks.
std::int64_t playback_clock_tick(const AudioHandle& handle, std::int64_t start_tick, std::int64_t start_ms,
                                 std::int64_t now_ms, std::int32_t rate_num, std::int32_t rate_den,
                                 std::int32_t speed_num, std::int32_t speed_den,
                                 std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

// Tick at num/den as a 48 kHz frame position, toward zero, clamped; 0 for an unusable rate.
std::int64_t mixer_position_of_tick(std::int64_t tick, std::int32_t num, std::int32_t den) noexcept;

}  // namespace velmora::library
