// Opening the output, the transport and the playhead clock.

#include <limits>

#include "audio_pipe.hpp"
#include "texts_media.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetAudio;

std::int64_t steady_ns(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

std::int64_t clamp_tick(__int128 v) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return v < lo ? lo : v > hi ? hi : static_cast<std::int64_t>(v);
}

// False once the device has gone quiet while it should be asking for sound (latched, logged once).
bool device_answers(AudioClock& clock, std::chrono::steady_clock::time_point now) {
  if (clock.device_lost.load()) return false;
  const std::int64_t silent = steady_ns(now) - clock.last_callback_ns.load();
  if (silent <= std::chrono::duration_cast<std::chrono::nanoseconds>(kDeviceSilenceLimit).count()) return true;
  if (!clock.device_lost.exchange(true)) core::log_warn(T, core::fill(texts::kAudioStreamError, {texts::kAudioDeviceSilent}));
  return false;
}

void send(const AudioHandle& h, MixerCommand c) {
  if (h.mixer) (void)h.mixer->send(std::move(c));
}

}  // namespace

AudioOutput& AudioOutput::operator=(AudioOutput&& other) noexcept {
  if (this != &other) {
    shut_down();
    handle_ = std::move(other.handle_);
    pipe_ = std::move(other.pipe_);
    stream_ = std::move(other.stream_);
    mixer_stop_ = std::move(other.mixer_stop_);
    mixer_ = std::move(other.mixer_);
  }
  return *this;
}

AudioOutput::~AudioOutput() { shut_down(); }

// The stream first (no callback runs after it), then the mixer thread, joined.
void AudioOutput::shut_down() {
  stream_.reset();
  if (pipe_) pipe_->device_gone = true;
  if (mixer_stop_) mixer_stop_->cancel();
  handle_.mixer.reset();
  handle_.projects.reset();
  if (mixer_.joinable()) mixer_.join();
}

AudioOutput audio_output_open(AudioDeviceLayer& layer) {
  AudioOutput out;
  auto fail = [&out](const std::string& text) {
    core::log_warn(T, core::fill(texts::kAudioUnavailable, {text}));
    out.shut_down();
    return AudioOutput();
  };
  auto channels = layer.output_channels();
  if (!channels) return fail(channels.error());
  auto clock = std::make_shared<AudioClock>();
  auto pipe = std::make_shared<BlockPipe>();
  auto [cmd_tx, cmd_rx] = core::channel<MixerCommand>();
  auto [proj_tx, proj_rx] = core::channel<worker::MixerProject>();
  auto fill_state = std::make_shared<FillState>(pipe, clock);
  clock->last_callback_ns = steady_ns(std::chrono::steady_clock::now());
  auto stream = layer.open_stream(
      *channels,
      [fill_state](float* samples, std::size_t n, std::uint16_t c) {
        audio_output_fill(*fill_state, samples, n, c, std::chrono::steady_clock::now());
      },
      [](const std::string& text) { core::log_warn(T, core::fill(texts::kAudioStreamError, {text})); });
  if (!stream) return fail(stream.error());
  out.pipe_ = pipe;
  out.stream_ = std::move(*stream);
  if (auto started = out.stream_->start(); !started) return fail(started.error());
  out.mixer_stop_ = std::make_shared<core::CancelToken>();
  try {
    out.mixer_ = core::spawn_named(std::string(texts::kMixerThreadName),
                                   [in = MixerInputs{std::move(cmd_rx), std::move(proj_rx), pipe}, stop = out.mixer_stop_]() mutable {
                                     audio_mixer_loop(std::move(in), *stop);
                                   });
  } catch (const std::system_error& e) {
    return fail(e.code().message());
  }
  out.handle_ = AudioHandle{std::move(cmd_tx), std::move(proj_tx), clock, kOutputSampleRate};
  core::log_info(T, texts::kAudioReady, {{"sample_rate", kOutputSampleRate}, {"device_channels", *channels}});
  return out;
}

void audio_mixer_send_project(const AudioHandle& handle, worker::MixerProject project) {
  if (handle.projects) (void)handle.projects->send(std::move(project));
}

void transport_play(const AudioHandle& h, PreviewActivity& activity, std::int64_t tick, std::int32_t speed_num,
                    std::int32_t speed_den) {
  activity.playing.store(true, std::memory_order_relaxed);
  AudioClock& c = *h.clock;
  if (speed_num != 1 || speed_den != 1) {
    c.playing = false;
    c.scrubbing = false;
    send(h, MixerStop{});
    return;
  }
  const std::uint64_t g = h.mixer ? c.generation.fetch_add(1) + 1 : c.generation.load();
  c.start_tick = tick;
  c.frames_played = 0;
  c.scrubbing = false;
  c.playing = true;
  send(h, MixerPlay{tick, g});
}

void transport_stop(const AudioHandle& h, PreviewActivity& activity) {
  activity.playing.store(false, std::memory_order_relaxed);
  h.clock->playing = false;
  h.clock->scrubbing = false;
  send(h, MixerStop{});
}

void transport_frame_request(const AudioHandle& h, PreviewActivity& activity, std::int64_t tick, bool timeline_playing) {
  preview_activity_note_frame_request(activity);
  if (timeline_playing || !h.mixer) return;
  AudioClock& c = *h.clock;
  const std::uint64_t g = c.generation.fetch_add(1) + 1;
  c.playing = false;
  c.scrubbing = true;
  send(h, MixerScrub{tick, g});
}

std::int64_t playback_clock_tick(const AudioHandle& h, std::int64_t start_tick, std::int64_t start_ms,
                                 std::int64_t now_ms, std::int32_t rate_num, std::int32_t rate_den,
                                 std::int32_t speed_num, std::int32_t speed_den, std::chrono::steady_clock::time_point now) {
  AudioClock& c = *h.clock;
  if (h.mixer && speed_num == 1 && speed_den == 1 && device_answers(c, now)) {
    const std::int64_t from = c.start_tick.load();
    if (rate_num <= 0 || rate_den <= 0 || h.sample_rate == 0) return clamp_tick(from);
    const __int128 frames = c.frames_played.load();
    return clamp_tick(__int128{from} + frames * rate_num / (__int128{rate_den} * h.sample_rate));
  }
  if (rate_num <= 0 || rate_den <= 0 || speed_num <= 0 || speed_den <= 0) return clamp_tick(start_tick);
  const std::int64_t elapsed = std::max<std::int64_t>(now_ms - start_ms, 0);
  return clamp_tick(__int128{start_tick} +
                    __int128{elapsed} * rate_num * speed_num / (__int128{rate_den} * speed_den * 1000));
}

}  // namespace velmora::library
