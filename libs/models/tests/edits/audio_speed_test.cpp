#include "velmora/models/edits/audio_speed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "edit_fixture.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::invalid_parameter;
using testing::outcome;
using testing::span;
using testing::ticks;

class AudioSpeedEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    video = f.add_track(TrackKind::Video);
    text_track = f.add_track(TrackKind::Text);
    media = f.add_media(1000);
    clip = f.add_media_clip(video, media, 0, 100, 0, 100);
    text = f.add_generated_clip(text_track, testing::text_generator(), 0, 100);
  }
  EditFixture f;
  TrackId video, text_track;
  MediaId media;
  ClipId clip, text;
};

TEST_F(AudioSpeedEdits, AudioSetsVolumeAndFadesWithinTheirBounds) {
  struct Case {
    std::optional<float> volume;
    std::int64_t fade_in, fade_out;
    const char* expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {10.0f, 0, 0, "ok"},
      {10.5f, 0, 0, "invalid parameter: volume must be between 0 and 10"},
      {-0.1f, 0, 0, "invalid parameter: volume must be between 0 and 10"},
      {nan, 0, 0, "invalid parameter: volume must be between 0 and 10"},
      {std::nullopt, 100, 100, "ok"},
      {1.0f, 101, 0, "invalid parameter: fade_in (101 ticks) is longer than the clip (100 ticks)"},
      {1.0f, 0, -1, "invalid parameter: fade_out must be ≥ 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcome(project_set_clip_audio(f.project, clip, c.volume, ticks(c.fade_in), ticks(c.fade_out))),
              c.expected);
  }
  // The last success gave no volume: the 10 stays and both fades were set.
  EXPECT_TRUE(f.clip(clip).volume.is_constant_of(10.0f));
  EXPECT_EQ(f.clip(clip).fade_in, 100);
  EXPECT_EQ(f.clip(clip).fade_out, 100);
}

TEST_F(AudioSpeedEdits, AudioRefusalOrder) {
  EXPECT_EQ(outcome(project_set_clip_audio(f.project, ClipId{999999}, 1.0f, ticks(0, {25, 1}), ticks(0))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }");
  EXPECT_EQ(outcome(project_set_clip_audio(f.project, ClipId{999999}, 1.0f, ticks(0), ticks(0))),
            "unknown clip: ClipId#999999");
  EXPECT_EQ(outcome(project_set_clip_audio(f.project, text, 1.0f, ticks(0), ticks(0))),
            invalid_parameter("volume requires a media-backed clip"));
}

TEST_F(AudioSpeedEdits, BeatsAreFilteredSortedAndDeduplicated) {
  auto old = project_set_clip_beats(f.project, clip, {30, 10, 10, 500, -4, 100, 99});
  ASSERT_TRUE(old.has_value());
  EXPECT_TRUE(old->empty());
  EXPECT_EQ(f.clip(clip).beats, (std::vector<std::int64_t>{10, 30, 99}));
  auto cleared = project_set_clip_beats(f.project, clip, {});
  EXPECT_EQ(*cleared, (std::vector<std::int64_t>{10, 30, 99}));
  EXPECT_TRUE(f.clip(clip).beats.empty());
}

TEST_F(AudioSpeedEdits, EveryEditButRemovalRefusesGeneratedClips) {
  EXPECT_EQ(outcome(project_set_clip_beats(f.project, text, {1})), invalid_parameter("beats require a media-backed clip"));
  EXPECT_EQ(outcome(project_set_clip_pitch_lock(f.project, text, false)),
            invalid_parameter("pitch lock requires a media-backed clip"));
  EXPECT_EQ(outcome(project_set_clip_denoise(f.project, text, true)),
            invalid_parameter("noise reduction requires a media-backed clip"));
  EXPECT_EQ(outcome(project_set_clip_speed(f.project, text, 2, 1, false)),
            invalid_parameter("speed requires a media-backed clip"));
  EXPECT_EQ(outcome(project_set_clip_speed_curve(f.project, text, std::nullopt)),
            invalid_parameter("speed ramps require a media-backed clip"));
  EXPECT_TRUE(project_remove_clip(f.project, text).has_value());
}

TEST_F(AudioSpeedEdits, DenoiseReturnsThePreviousValue) {
  EXPECT_EQ(*project_set_clip_denoise(f.project, clip, true), false);
  EXPECT_EQ(*project_set_clip_denoise(f.project, clip, false), true);
  ASSERT_TRUE(project_set_clip_pitch_lock(f.project, clip, false).has_value());
  EXPECT_FALSE(f.clip(clip).preserve_pitch);
}

TEST_F(AudioSpeedEdits, SpeedRecomputesTheDuration) {
  struct Case {
    std::uint32_t num, den;
    std::int64_t duration;
  };
  for (const Case c : {Case{2, 1, 50}, Case{3, 1, 33}, Case{1, 3, 300}, Case{1, 1, 100}}) {
    ASSERT_EQ(outcome(project_set_clip_speed(f.project, clip, c.num, c.den, true)), "ok");
    EXPECT_EQ(f.clip(clip).timeline, span(0, c.duration));
    EXPECT_EQ(f.clip(clip).speed, core::Rational(static_cast<std::int32_t>(c.num), static_cast<std::int32_t>(c.den)));
    EXPECT_TRUE(f.clip(clip).reversed);
  }
}

TEST_F(AudioSpeedEdits, SourceLengthIsCountedAtTheTimelineRate) {
  // 50 frames at 25 fps are 60 ticks at 30 fps.
  const ClipId other = f.add_media_clip(video, f.add_media(100, {25, 1}), 1000, 10, 0, 50);
  ASSERT_TRUE(project_set_clip_speed(f.project, other, 1, 1, false).has_value());
  EXPECT_EQ(f.clip(other).timeline.duration.value, 60);
}

TEST_F(AudioSpeedEdits, SpeedRefusalsLeaveTheClipAlone) {
  f.add_media_clip(video, media, 150, 10, 0, 10);
  const Clip before = f.clip(clip);
  EXPECT_EQ(outcome(project_set_clip_speed(f.project, clip, 1, 2, false)),
            "clip overlaps an existing clip on " + to_string(video));
  EXPECT_EQ(outcome(project_set_clip_speed(f.project, clip, 0, 1, false)), invalid_parameter("speed must be positive"));
  EXPECT_EQ(outcome(project_set_clip_speed(f.project, clip, 1, 0x80000000u, false)),
            invalid_parameter("speed must be positive"));
  f.clip(clip).freeze_frame = true;
  EXPECT_EQ(outcome(project_set_clip_speed(f.project, clip, 2, 1, false)),
            invalid_parameter("freeze-frame clips cannot be retimed"));
  EXPECT_EQ(outcome(project_set_clip_speed_curve(f.project, clip, std::nullopt)),
            invalid_parameter("freeze-frame clips cannot use speed curves"));
  f.clip(clip).freeze_frame = false;
  EXPECT_EQ(f.clip(clip), before);
}

TEST_F(AudioSpeedEdits, SpeedCurveUsesItsAverage) {
  // Linear 1 → 3: average 2, so a 100-tick source plays in 50 ticks; clearing restores 100.
  auto ramp = Param<float>::keyframed({{0, 1.0f, Easing::linear()}, {1000, 3.0f, Easing::linear()}});
  ASSERT_EQ(outcome(project_set_clip_speed_curve(f.project, clip, ramp)), "ok");
  EXPECT_EQ(f.clip(clip).timeline.duration.value, 50);
  EXPECT_EQ(f.clip(clip).speed_curve, ramp);
  // A constant curve of 4 at speed 1/2 gives a factor of 2.
  ASSERT_TRUE(project_set_clip_speed_curve(f.project, clip, Param<float>::constant(4.0f)).has_value());
  ASSERT_TRUE(project_set_clip_speed(f.project, clip, 1, 2, false).has_value());
  EXPECT_EQ(f.clip(clip).timeline.duration.value, 50);
  ASSERT_TRUE(project_set_clip_speed_curve(f.project, clip, std::nullopt).has_value());
  EXPECT_EQ(f.clip(clip).timeline.duration.value, 200);
  EXPECT_TRUE(f.clip(clip).speed_curve.is_constant_of(1.0f));
}

TEST_F(AudioSpeedEdits, SpeedCurveChecksComeFirst) {
  const ClipId unknown{999999};
  auto outside = Param<float>::keyframed({{0, 1.0f, Easing::linear()}, {1001, 2.0f, Easing::linear()}});
  EXPECT_EQ(outcome(project_set_clip_speed_curve(f.project, unknown, outside)),
            invalid_parameter("speed ramp keyframe tick 1001 is outside 0..=1000"));
  EXPECT_EQ(outcome(project_set_clip_speed_curve(f.project, unknown, Param<float>::constant(150.0f))),
            invalid_parameter("speed ramp value 150 must be within 0.05..=100"));
  EXPECT_EQ(outcome(project_set_clip_speed_curve(f.project, unknown, Param<float>::keyframed({}))),
            invalid_parameter("keyframed param with no keyframes"));
}

TEST_F(AudioSpeedEdits, UnusableStoredSpeedNeverReachesTheDivision) {
  f.clip(clip).speed = core::Rational(0, 1);  // as a damaged file could hold it
  EXPECT_EQ(outcome(project_set_clip_speed_curve(f.project, clip, std::nullopt)),
            invalid_parameter("speed must be positive"));
}

TEST_F(AudioSpeedEdits, DurationBeyond64BitsIsRefused) {
  const MediaId huge = f.add_media(std::numeric_limits<std::int64_t>::max());
  const ClipId big = f.add_media_clip(video, huge, 5000, 10, 0, std::numeric_limits<std::int64_t>::max() / 2);
  EXPECT_EQ(outcome(project_set_clip_speed(f.project, big, 1, 3, false)), "time arithmetic overflow");
  EXPECT_EQ(f.clip(big).timeline.duration.value, 10);
}

TEST_F(AudioSpeedEdits, RemoveReturnsTheClipOrNone) {
  EXPECT_FALSE(project_remove_clip(f.project, ClipId{999999}).has_value());
  // An index entry whose track lacks the clip is no clip: removing it changes nothing.
  f.project.timeline.clip_index.emplace(ClipId{999998}, video);
  const Project before = f.project;
  EXPECT_FALSE(project_remove_clip(f.project, ClipId{999998}).has_value());
  EXPECT_EQ(f.project, before);
  auto removed = project_remove_clip(f.project, clip);
  ASSERT_TRUE(removed.has_value());
  EXPECT_EQ(removed->id, clip);
  EXPECT_EQ(project_clip_by_id(f.project, clip), nullptr);
  EXPECT_FALSE(timeline_track_id_of_clip(f.project.timeline, clip).has_value());
}

}  // namespace
}  // namespace velmora::models
