#include <gtest/gtest.h>

#include "fake_reader.hpp"
#include "project_fixture.hpp"
#include "velmora/render/audio.hpp"

namespace velmora::render {
namespace {

using namespace testing;

struct AudioProject {
  models::Project p = empty_project();
  models::TrackId track = add_track(p, models::TrackKind::Audio);
  models::MediaId media = add_media(p, "/tone.wav", 0, 0, true, false, {48000, 1});

  models::Clip& clip(std::int64_t start, std::int64_t duration) {
    return add_clip(p, track, media_range(media, 0, duration * 1600, {48000, 1}), start, duration);
  }
};

// Readers of a constant level per channel; `opened` collects them for inspection.
AudioReaderOpener constant_readers(float level, std::vector<FakeReader*>* opened = nullptr,
                                   std::int64_t frames = 10'000'000) {
  return [=](const std::string&) -> core::Result<std::unique_ptr<media::AudioReader>, core::DecodeError> {
    auto r = std::make_unique<FakeReader>(frames, 2, [level](std::int64_t, std::size_t) { return level; });
    if (opened) opened->push_back(r.get());
    return std::unique_ptr<media::AudioReader>(std::move(r));
  };
}

TEST(AudioMixdown, ClipsThatCannotBeHeardBuildNothing) {
  const std::function<void(AudioProject&)> silent[] = {
      [](AudioProject& a) { a.clip(0, 30).volume = models::Param<float>::constant(0.0f); },
      [](AudioProject& a) { a.clip(0, 30).reversed = true; },
      [](AudioProject& a) { a.clip(0, 30).freeze_frame = true; },
      [](AudioProject& a) {
        a.clip(0, 30);
        a.p.timeline.tracks.at(a.track).muted = true;
      },
      [](AudioProject& a) {
        a.clip(0, 30);
        a.p.media.at(a.media).has_audio = false;
      },
  };
  for (const auto& make : silent) {
    AudioProject a;
    make(a);
    EXPECT_FALSE(build_audio_mixdown(a.p).has_value());
  }
  AudioProject keyed;
  keyed.clip(0, 30).volume = models::Param<float>::keyframed({{0, 0.0f, {}}, {10, 1.0f, {}}});
  EXPECT_TRUE(build_audio_mixdown(keyed.p).has_value());  // only a constant 0 removes a clip
}

TEST(AudioMixdown, BlocksFollowTheClipRangeAndFades) {
  AudioProject a;
  auto& c = a.clip(30, 60);  // samples [48000, 144000)
  c.fade_in = 30;            // one second
  auto mix = build_audio_mixdown(a.p);
  ASSERT_TRUE(mix);
  mix->open_reader = constant_readers(0.5f);
  std::vector<float> block(2 * 1600);
  ASSERT_TRUE(mix_audio_block(*mix, 48000 - 1600, block));  // ends exactly at the clip's start
  for (float v : block) EXPECT_EQ(v, 0.0f);
  ASSERT_TRUE(mix_audio_block(*mix, 48000, block));
  EXPECT_FLOAT_EQ(block[0], 0.0f);  // gain 0 at the first frame
  std::vector<float> mid(2);
  ASSERT_TRUE(mix_audio_block(*mix, 48000 + 24000, mid));
  EXPECT_FLOAT_EQ(mid[0], 0.25f);  // half of the fade
  ASSERT_TRUE(mix_audio_block(*mix, 144000, block));  // begins exactly at the clip's end
  for (float v : block) EXPECT_EQ(v, 0.0f);
}

TEST(AudioMixdown, SumsAreClippedAndRetimedClipsReadFaster) {
  AudioProject a;
  a.clip(0, 30);
  const auto t2 = add_track(a.p, models::TrackKind::Audio);
  add_clip(a.p, t2, media_range(a.media, 0, 48000, {48000, 1}), 0, 30);
  auto mix = build_audio_mixdown(a.p);
  ASSERT_TRUE(mix);
  mix->open_reader = constant_readers(0.75f);
  std::vector<float> block(2 * 100);
  ASSERT_TRUE(mix_audio_block(*mix, 0, block));
  for (float v : block) EXPECT_EQ(v, 1.0f);

  AudioProject fast;
  fast.clip(0, 30).speed = {2, 1};
  auto fmix = build_audio_mixdown(fast.p);
  ASSERT_TRUE(fmix);
  std::vector<FakeReader*> readers;
  fmix->open_reader = constant_readers(0.1f, &readers);
  ASSERT_TRUE(mix_audio_block(*fmix, 0, block));
  ASSERT_EQ(readers.size(), 1u);
  EXPECT_EQ(readers[0]->frames_read, 199);  // source frames 0..198 for 100 output frames
  EXPECT_FLOAT_EQ(block[10], 0.1f);
}

TEST(AudioMixdown, ASourceThatEndsEarlyStaysSilent) {
  AudioProject a;
  a.clip(0, 30);
  auto mix = build_audio_mixdown(a.p);
  ASSERT_TRUE(mix);
  mix->open_reader = constant_readers(0.5f, nullptr, 150);
  std::vector<float> block(2 * 100);
  ASSERT_TRUE(mix_audio_block(*mix, 100, block));
  EXPECT_FLOAT_EQ(block[2 * 49], 0.5f);
  EXPECT_FLOAT_EQ(block[2 * 50], 0.0f);
  ASSERT_TRUE(mix_audio_block(*mix, 0, block));
  for (float v : block) EXPECT_EQ(v, 0.0f);  // exhausted for good
}

TEST(AudioMixdown, ReaderFailuresNameTheStepAndPath) {
  AudioProject a;
  a.clip(0, 30);
  auto mix = build_audio_mixdown(a.p);
  ASSERT_TRUE(mix);
  mix->open_reader = [](const std::string&) -> core::Result<std::unique_ptr<media::AudioReader>, core::DecodeError> {
    return core::err(core::DecodeError::open("no such file"));
  };
  std::vector<float> block(2 * 10);
  auto failed = mix_audio_block(*mix, 0, block);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().display(), "decode failed: open audio source /tone.wav: failed to open source: no such file");
}

TEST(AudioMixdown, TicksBecomeSampleFramesByTruncation) {
  EXPECT_EQ(ticks_to_sample_frames(1, {30000, 1001}), 1601);
  EXPECT_EQ(ticks_to_sample_frames(30, {30, 1}), 48000);
  EXPECT_EQ(ticks_to_sample_frames(5, {0, 1}), 0);
}

}  // namespace
}  // namespace velmora::render
