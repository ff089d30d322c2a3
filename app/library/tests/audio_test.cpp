// Playback sound: the device callback, the mixer thread behind a hand-driven device, the real
// SDL output on the dummy driver, and the playhead clock with and without a device.

#include <cmath>

#include "audio_fixture.hpp"
#include "audio_pipe.hpp"

namespace velmora::library {
namespace {

using namespace testing;

// A fill state over a pipe the test fills itself.
struct Callback {
  std::shared_ptr<BlockPipe> pipe = std::make_shared<BlockPipe>();
  std::shared_ptr<AudioClock> clock = std::make_shared<AudioClock>();
  FillState state{pipe, clock};
  void queue(std::uint64_t generation, float left, float right) {
    auto* b = new MixBlock();
    for (std::size_t i = 0; i < kMixBlockSamples; i += 2) {
      b->samples[i] = left;
      b->samples[i + 1] = right;
    }
    b->generation = generation;
    ASSERT_TRUE(pipe->filled.push(b));
  }
  std::vector<float> fill(std::size_t frames, std::uint16_t channels) {
    std::vector<float> out(frames * channels, 9.0F);
    audio_output_fill(state, out.data(), out.size(), channels, std::chrono::steady_clock::now());
    return out;
  }
};

TEST(AudioFill, MonoMixesAndWideDevicesGetSilenceBeyondStereo) {
  Callback cb;
  cb.clock->playing = true;
  cb.queue(0, 0.5F, 0.25F);
  auto mono = cb.fill(4, 1);
  EXPECT_FLOAT_EQ(mono[0], 0.375F);
  auto six = cb.fill(2, 6);
  EXPECT_EQ(six, (std::vector<float>{0.5F, 0.25F, 0, 0, 0, 0, 0.5F, 0.25F, 0, 0, 0, 0}));
  EXPECT_EQ(cb.clock->frames_played, 6U);
  EXPECT_EQ(cb.clock->underruns, 0U);
}

TEST(AudioFill, OnlyTheCurrentGenerationIsHeard) {
  Callback cb;
  cb.clock->playing = true;
  cb.clock->generation = 2;
  cb.queue(1, 1.0F, 1.0F);  // queued before a seek: stale
  cb.queue(2, 0.5F, 0.5F);
  EXPECT_FLOAT_EQ(cb.fill(1, 2)[0], 0.5F);
  EXPECT_EQ(cb.pipe->spent.size(), 1U);  // the stale block went back to the mixer, not freed here
}

TEST(AudioFill, RunningDryWhilePlayingCountsAnUnderrunButScrubbingDoesNot) {
  Callback cb;
  cb.clock->playing = true;
  cb.queue(0, 0.1F, 0.1F);
  auto out = cb.fill(kMixBlockFrames + 10, 2);
  EXPECT_FLOAT_EQ(out[2 * kMixBlockFrames - 1], 0.1F);
  EXPECT_EQ(out[2 * kMixBlockFrames], 0.0F);  // the rest is silence
  EXPECT_EQ(cb.clock->underruns, 1U);
  EXPECT_EQ(cb.clock->frames_played, kMixBlockFrames);
  cb.clock->playing = false;
  cb.clock->scrubbing = true;
  cb.queue(0, 0.2F, 0.2F);
  EXPECT_FLOAT_EQ(cb.fill(8, 2)[0], 0.2F);
  EXPECT_EQ(cb.clock->frames_played, kMixBlockFrames);  // a scrub is heard but not counted
  EXPECT_EQ(cb.clock->underruns, 1U);
  cb.clock->scrubbing = false;
  EXPECT_EQ(cb.fill(8, 2)[0], 0.0F);  // stopped: silence, and the block in hand goes back
  EXPECT_EQ(cb.pipe->spent.size(), 2U);
}

TEST(MixerPosition, TicksAndRateChanges) {
  EXPECT_EQ(mixer_position_of_tick(30, 30, 1), 48000);
  EXPECT_EQ(mixer_position_of_tick(1, 30000, 1001), 1601);  // 1601.6 toward zero
  EXPECT_EQ(mixer_position_of_tick(5, 0, 1), 0);
  EXPECT_EQ(mixer_position_of_tick(std::numeric_limits<std::int64_t>::max(), 1, 1), std::numeric_limits<std::int64_t>::max());
  // 30 fps to 25 fps during playback keeps tick 60, not two seconds.
  EXPECT_EQ(mixer_position_for_rate(mixer_position_of_tick(60, 30, 1), {30, 1}, {25, 1}), mixer_position_of_tick(60, 25, 1));
}

struct MixerRig {
  test_support::TempDir dir{"audio"};
  HandDevice device;
  AudioOutput output = audio_output_open(device);
  PreviewActivity activity;
  const AudioHandle& h() { return output.handle(); }
  // Pulls until a callback gives sound (true) or the time is up.
  bool pull_until_sound(std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (any_sound(device.pull(256))) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }
};

TEST(AudioMixer, PlaysTheProjectAndCountsFramesFromTheStartTick) {
  MixerRig rig;
  const fs::path tone = rig.dir / "tone.wav";
  ASSERT_TRUE(make_tone(tone, 2.0));
  audio_mixer_send_project(rig.h(), sound_project(tone, 60));
  transport_play(rig.h(), rig.activity, 15, 1, 1);
  EXPECT_TRUE(rig.activity.playing);
  ASSERT_TRUE(rig.pull_until_sound());
  EXPECT_GT(rig.h().clock->frames_played, 0U);
  // 24000 frames played at 30 fps from tick 15: tick 30.
  rig.h().clock->frames_played = 24000;
  EXPECT_EQ(playback_clock_tick(rig.h(), 0, 0, 0, 30, 1, 1, 1), 30);
  transport_stop(rig.h(), rig.activity);
  EXPECT_FALSE(rig.activity.playing);
  EXPECT_FALSE(any_sound(rig.device.pull(256)));
}

TEST(AudioMixer, PlayBeforeAnyProjectGivesSilenceThatStillCounts) {
  MixerRig rig;
  transport_play(rig.h(), rig.activity, 0, 1, 1);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(any_sound(rig.device.pull(512)));
  EXPECT_EQ(rig.h().clock->frames_played, 512U);
}

TEST(AudioMixer, AScrubIsAShortBurstAndAMixFailureMutesUntilTheNextEdit) {
  MixerRig rig;
  core::LogCapture log;
  const fs::path tone = rig.dir / "tone.wav";
  ASSERT_TRUE(make_tone(tone, 2.0));
  audio_mixer_send_project(rig.h(), sound_project(rig.dir / "missing.wav", 60));
  transport_play(rig.h(), rig.activity, 0, 1, 1);
  std::this_thread::sleep_for(100ms);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(any_sound(rig.device.pull(1024)));
  std::size_t failures = 0;
  for (const auto& r : log.records()) failures += r.message.starts_with("audio mix failed, muting until the next edit/seek: ") ? 1U : 0U;
  EXPECT_EQ(failures, 1U);  // the plan is dropped with the first failure
  audio_mixer_send_project(rig.h(), sound_project(tone, 60));
  ASSERT_TRUE(rig.pull_until_sound());

  transport_stop(rig.h(), rig.activity);
  transport_frame_request(rig.h(), rig.activity, 10, false);
  EXPECT_TRUE(rig.h().clock->scrubbing);
  const std::uint64_t played = rig.h().clock->frames_played;
  // Blocks of the playback still queued are dropped; the burst follows at the device's pace.
  std::size_t heard = 0;
  for (int i = 0; i < 12; ++i) {
    std::this_thread::sleep_for(20ms);
    heard += any_sound(rig.device.pull(1024)) ? 1U : 0U;
  }
  EXPECT_EQ(heard, kScrubBlocks);
  EXPECT_EQ(rig.h().clock->frames_played, played);  // a scrub is heard, not counted
}

TEST(AudioOutput, WithoutADeviceTheClockRunsOnWallTime) {
  HandDevice device;
  device.refuse = "no default output device";
  core::LogCapture log;
  AudioOutput output = audio_output_open(device);
  EXPECT_TRUE(log.contains(core::LogLevel::Warn,
                           "audio output unavailable, playback clock falls back to wall time: no default output device"));
  EXPECT_FALSE(output.has_device());
  EXPECT_FALSE(output.handle().mixer);
  EXPECT_EQ(output.handle().sample_rate, 0U);
  PreviewActivity activity;
  transport_play(output.handle(), activity, 100, 1, 1);
  EXPECT_TRUE(output.handle().clock->playing);
  audio_mixer_send_project(output.handle(), nullptr);  // dropped
  // 2 s at 30 fps from tick 100; at half speed, half as far.
  EXPECT_EQ(playback_clock_tick(output.handle(), 100, 1000, 3000, 30, 1, 1, 1), 160);
  EXPECT_EQ(playback_clock_tick(output.handle(), 100, 1000, 3000, 30, 1, 1, 2), 130);
  EXPECT_EQ(playback_clock_tick(output.handle(), 100, 3000, 1000, 30, 1, 1, 1), 100);  // time going back
  EXPECT_EQ(playback_clock_tick(output.handle(), 2'000'000'000, 0, 36'000'000'000, 30, 1, 1, 1),
            std::numeric_limits<std::int32_t>::max());
}

TEST(AudioOutput, OtherSpeedsAreSilentAndFollowTheWallClock) {
  MixerRig rig;
  transport_play(rig.h(), rig.activity, 0, 2, 1);
  EXPECT_TRUE(rig.activity.playing);
  EXPECT_FALSE(rig.h().clock->playing);
  EXPECT_EQ(playback_clock_tick(rig.h(), 0, 0, 1000, 30, 1, 2, 1), 60);
  // A seek while the timeline plays sends no scrub.
  const std::uint64_t g = rig.h().clock->generation;
  transport_frame_request(rig.h(), rig.activity, 5, true);
  EXPECT_EQ(rig.h().clock->generation, g);
  EXPECT_NE(rig.activity.last_frame_request_ms, kNoFrameRequestYet);
}

TEST(AudioOutput, ADeviceThatGoesSilentHandsThePlayheadToTheWallClock) {
  MixerRig rig;
  core::LogCapture log;
  transport_play(rig.h(), rig.activity, 0, 1, 1);
  (void)rig.device.pull(480);
  const auto now = std::chrono::steady_clock::now();
  EXPECT_EQ(playback_clock_tick(rig.h(), 0, 0, 2000, 30, 1, 1, 1, now), 0);  // 480 frames: tick 0
  EXPECT_EQ(playback_clock_tick(rig.h(), 0, 0, 2000, 30, 1, 1, 1, now + 2s), 60);
  EXPECT_TRUE(rig.h().clock->device_lost);
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "audio stream error: the output device stopped asking for sound"));
}

TEST(AudioOutput, TheDummyDriverPlaysAndAdvancesTheClock) {
  cloud::testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  test_support::TempDir dir{"dummy"};
  const fs::path tone = dir / "tone.wav";
  ASSERT_TRUE(make_tone(tone, 2.0));
  auto layer = sdl_audio_device_layer();
  AudioOutput output = audio_output_open(*layer);
  ASSERT_TRUE(output.has_device());
  EXPECT_EQ(output.handle().sample_rate, kOutputSampleRate);
  PreviewActivity activity;
  audio_mixer_send_project(output.handle(), sound_project(tone, 60));
  transport_play(output.handle(), activity, 0, 1, 1);
  std::this_thread::sleep_for(400ms);
  EXPECT_GT(output.handle().clock->frames_played, 4800U);
  EXPECT_GT(playback_clock_tick(output.handle(), 0, 0, 0, 30, 1, 1, 1), 2);
  transport_stop(output.handle(), activity);
}

TEST(AudioOutput, NoUsableDriverLeavesTheProgramSilent) {
  cloud::testing::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  core::LogCapture log;
  auto layer = sdl_audio_device_layer();
  AudioOutput output = audio_output_open(*layer);
  EXPECT_FALSE(output.has_device());
  EXPECT_TRUE(log.contains(core::LogLevel::Warn,
                           "audio output unavailable, playback clock falls back to wall time: no default output device"));
}

}  // namespace
}  // namespace velmora::library
