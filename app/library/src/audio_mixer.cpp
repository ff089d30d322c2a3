// The mixer thread: keeps the latest project, follows the transport, and renders blocks ahead of
// the device while playing or while a scrub burst lasts.

#include <limits>
#include <span>
#include <vector>

#include "audio_pipe.hpp"
#include "texts_media.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/audio.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetAudio;

std::int64_t clamp_i64(__int128 v) {
  if (v > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
  if (v < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

struct Mixer {
  explicit Mixer(MixerInputs inputs) : in(std::move(inputs)) {}
  MixerInputs in;
  std::shared_ptr<const models::Project> project;
  std::optional<render::AudioMixdown> mix;
  core::Rational rate{0, 0};
  std::int64_t position = 0;
  std::uint64_t generation = 0;
  bool playing = false;
  std::uint32_t scrub_blocks = 0;
  std::vector<std::unique_ptr<MixBlock>> pool;
  std::size_t blocks_made = 0;
  std::optional<MixerCommand> stashed;  // a command seen while checking for waiting ones
  std::optional<worker::MixerProject> stashed_project;

  void set_project(worker::MixerProject p) {
    std::shared_ptr<const models::Project> next(std::move(p));
    const core::Rational new_rate = next ? next->timeline.frame_rate : core::Rational{0, 0};
    if (playing && rate.num > 0 && !(new_rate == rate)) position = mixer_position_for_rate(position, rate, new_rate);
    project = std::move(next);
    rate = new_rate;
  }

  // Applies one command; true when the mix has to be prepared again.
  bool apply(const MixerCommand& c) {
    return std::visit(
        [this](const auto& cmd) {
          using C = std::decay_t<decltype(cmd)>;
          if constexpr (std::is_same_v<C, MixerStop>) {
            playing = false;
            scrub_blocks = 0;
            return false;
          } else {
            generation = cmd.generation;
            position = mixer_position_of_tick(cmd.tick, rate.num, rate.den);
            playing = std::is_same_v<C, MixerPlay>;
            scrub_blocks = playing ? 0 : kScrubBlocks;
            return true;
          }
        },
        c);
  }

  // Whether anything waits on either channel (kept for the next turn).
  bool input_waiting() {
    if (stashed || stashed_project) return true;
    if (auto c = in.commands.try_recv()) stashed = std::move(*c);
    if (auto p = in.projects.try_recv()) stashed_project = std::move(*p);
    return stashed || stashed_project;
  }

  MixBlock* take_block() {
    while (auto spent = in.pipe->spent.pop()) pool.emplace_back(*spent);
    if (!pool.empty()) {
      MixBlock* b = pool.back().release();
      pool.pop_back();
      return b;
    }
    if (blocks_made >= kMaxBlocks) return nullptr;
    ++blocks_made;
    return new MixBlock();
  }

  // False once the device is gone.
  bool produce() {
    while ((playing || scrub_blocks > 0) && in.pipe->filled.size() < kMixBlocksAhead && !input_waiting()) {
      MixBlock* block = take_block();
      if (block == nullptr) return true;  // every block is out; the device gives them back
      block->samples.fill(0.0F);
      if (mix) {
        auto mixed = render::mix_audio_block(*mix, position, std::span<float>(block->samples));
        if (!mixed) {
          core::log_warn(T, core::fill(texts::kAudioMixFailed, {mixed.error().display()}));
          mix.reset();
          block->samples.fill(0.0F);
        }
      }
      block->generation = generation;
      if (in.pipe->device_gone.load() || !in.pipe->filled.push(block)) {
        delete block;
        return !in.pipe->device_gone.load();
      }
      position = position > std::numeric_limits<std::int64_t>::max() - std::int64_t{kMixBlockFrames}
                     ? std::numeric_limits<std::int64_t>::max()
                     : position + std::int64_t{kMixBlockFrames};
      if (!playing) --scrub_blocks;
    }
    return !in.pipe->device_gone.load();
  }
};

}  // namespace

std::int64_t mixer_position_of_tick(std::int64_t tick, std::int32_t num, std::int32_t den) noexcept {
  if (num <= 0 || den <= 0) return 0;
  return clamp_i64(__int128{tick} * den * kOutputSampleRate / num);
}

std::int64_t mixer_position_for_rate(std::int64_t position, core::Rational old_rate, core::Rational new_rate) noexcept {
  const __int128 ticks =
      old_rate.den > 0 ? __int128{position} * old_rate.num / (__int128{old_rate.den} * kOutputSampleRate) : 0;
  return mixer_position_of_tick(clamp_i64(ticks), new_rate.num, new_rate.den);
}

void audio_mixer_loop(MixerInputs inputs, const core::CancelToken& stop) {
  Mixer m(std::move(inputs));
  while (!stop.is_cancelled() && !m.in.pipe->device_gone.load()) {
    std::optional<MixerCommand> first = std::move(m.stashed);
    m.stashed.reset();
    if (!first) {
      auto r = m.in.commands.recv_timeout(kMixerCommandWait);
      if (r) {
        first = std::move(*r);
      } else if (r.error() == core::RecvError::Disconnected) {
        return;
      }
    }
    bool rebuild = false;
    if (first) {
      rebuild = m.apply(*first) || rebuild;
      while (auto more = m.in.commands.try_recv()) rebuild = m.apply(*more) || rebuild;
    }
    if (m.stashed_project) {
      m.set_project(std::move(*m.stashed_project));
      m.stashed_project.reset();
      rebuild = true;
    }
    while (auto p = m.in.projects.try_recv()) {
      m.set_project(std::move(*p));
      rebuild = true;
    }
    if (rebuild) m.mix = m.project ? render::build_audio_mixdown(*m.project) : std::nullopt;
    if (!m.produce()) return;
  }
}

}  // namespace velmora::library
