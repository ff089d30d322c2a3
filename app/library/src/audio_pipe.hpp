#pragma once
// The audio output's insides: the blocks, the two rings between the mixer thread and the device
// callback, the callback's state and the two thread bodies.
//
//   mixer ── filled (at most 6) ──▶ device callback
//   mixer ◀── spent ──────────────── device callback   (never freed on the device's thread)
//
// At most kMaxBlocks blocks exist; the spent ring holds them all, so giving one back never fails.

#include <array>
#include <atomic>
#include <memory>
#include <optional>

#include "spsc_ring.hpp"
#include "velmora/library/audio.hpp"

namespace velmora::library {

struct MixBlock {
  std::array<float, kMixBlockSamples> samples{};
  std::uint64_t generation = 0;
};

inline constexpr std::size_t kMaxBlocks = kMixBlocksAhead + 2;

struct BlockPipe {
  SpscRing<MixBlock*, kMixBlocksAhead> filled;
  SpscRing<MixBlock*, kMaxBlocks> spent;
  std::atomic<bool> device_gone{false};  // the stream is closed: the mixer ends
  ~BlockPipe();                          // frees whatever is still in the rings
};

// The device callback's own state; it goes with the stream, on the thread that closes it.
struct FillState {
  FillState(std::shared_ptr<BlockPipe> p, std::shared_ptr<AudioClock> c) : pipe(std::move(p)), clock(std::move(c)) {}
  FillState(const FillState&) = delete;
  FillState& operator=(const FillState&) = delete;
  ~FillState() { delete current; }

  std::shared_ptr<BlockPipe> pipe;
  std::shared_ptr<AudioClock> clock;
  MixBlock* current = nullptr;
  std::size_t read = 0;  // samples of `current` already played
};

// Fills `samples` values for `channels` channels (silence where there is nothing to play).
void audio_output_fill(FillState& state, float* out, std::size_t samples, std::uint16_t channels,
                       std::chrono::steady_clock::time_point now);

// The same tick at another timeline rate: a project change during playback keeps the playhead
// at its tick, not at its time.
std::int64_t mixer_position_for_rate(std::int64_t position, core::Rational old_rate, core::Rational new_rate) noexcept;

struct MixerInputs {
  core::Receiver<MixerCommand> commands;
  core::Receiver<worker::MixerProject> projects;
  std::shared_ptr<BlockPipe> pipe;
};
// Ends when the command channel disconnects, the device is gone, or `stop` is raised.
void audio_mixer_loop(MixerInputs inputs, const core::CancelToken& stop);

}  // namespace velmora::library
