#include "velmora/models/edits/split_trim.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "edit_fixture.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::invalid_parameter;
using testing::outcome;
using testing::span;
using testing::ticks;

core::TimeRange source_of(Clip& clip) { return testing::media_of(clip).source; }

class SplitEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    video = f.add_track(TrackKind::Video);
    media = f.add_media(1000);
    clip = f.add_media_clip(video, media, 100, 100, 0, 100);
  }
  ModelResult<ClipId> split_at(std::int64_t left) { return project_split_clip(f.project, clip, ticks(100 + left)); }

  EditFixture f;
  TrackId video;
  MediaId media;
  ClipId clip;
};

TEST_F(SplitEdits, HalvesShowTheFramesShownBefore) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    EditFixture g;
    const TrackId track = g.add_track(TrackKind::Video);
    const ClipId whole = g.add_media_clip(track, g.add_media(1000), 0, 100, 0, 100);
    g.clip(whole).reversed = reversed;
    auto right = project_split_clip(g.project, whole, ticks(40));
    ASSERT_EQ(outcome(right), "ok");
    EXPECT_EQ(g.clip(whole).timeline, span(0, 40));
    EXPECT_EQ(g.clip(*right).timeline, span(40, 60));
    EXPECT_EQ(source_of(g.clip(whole)), reversed ? span(60, 40) : span(0, 40));
    EXPECT_EQ(source_of(g.clip(*right)), reversed ? span(0, 60) : span(40, 60));
    EXPECT_EQ(timeline_track_id_of_clip(g.project.timeline, *right), track);
  }
}

TEST_F(SplitEdits, EdgeTicksAndForeignRatesAreRefused) {
  EXPECT_EQ(outcome(split_at(0)), "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(outcome(split_at(100)), "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(outcome(project_split_clip(f.project, clip, ticks(150, {25, 1}))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }");
  EXPECT_EQ(outcome(project_split_clip(f.project, ClipId{999999}, ticks(150))), "unknown clip: ClipId#999999");
}

TEST_F(SplitEdits, FadesMoveToTheOuterParts) {
  f.clip(clip).fade_in = 20;
  f.clip(clip).fade_out = 7;
  EXPECT_EQ(outcome(split_at(10)), invalid_parameter("cannot split inside a clip's fade-in"));
  EXPECT_EQ(outcome(split_at(95)), invalid_parameter("cannot split inside a clip's fade-out"));
  auto right = split_at(20);
  ASSERT_EQ(outcome(right), "ok");
  EXPECT_EQ(f.clip(clip).fade_in, 20);
  EXPECT_EQ(f.clip(clip).fade_out, 0);
  EXPECT_EQ(f.clip(*right).fade_in, 0);
  EXPECT_EQ(f.clip(*right).fade_out, 7);
}

TEST(SplitCheck, AnimationWindowsAndPhases) {
  Clip clip;
  clip.timeline = span(0, 100);
  struct Case {
    const char* in;
    const char* out;
    const char* combo;
    std::int64_t left;
    const char* expected;
  };
  const Case cases[] = {
      {"fade_in", nullptr, nullptr, 30, "ok"},  // entrance stays 15 ticks at 30/1
      {"fade_in", nullptr, nullptr, 20, "invalid parameter: split would retime the clip's entrance animation"},
      {nullptr, "fade_out", nullptr, 70, "ok"},
      {nullptr, "fade_out", nullptr, 80, "invalid parameter: split would retime the clip's exit animation"},
      {nullptr, nullptr, "pulse", 60, "ok"},
      {nullptr, nullptr, "pulse", 45,
       "invalid parameter: cannot split a combo-animated clip away from its 30-tick phase boundary"},
      // With a combo the entrance window is not looked at.
      {"fade_in", nullptr, "pulse", 30, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    clip.animation_in = c.in ? std::optional<AnimationRef>(AnimationRef{c.in}) : std::nullopt;
    clip.animation_out = c.out ? std::optional<AnimationRef>(AnimationRef{c.out}) : std::nullopt;
    clip.animation_combo = c.combo ? std::optional<AnimationRef>(AnimationRef{c.combo}) : std::nullopt;
    EXPECT_EQ(outcome(clip_check_split(clip, c.left, 100 - c.left, 30, 1)), c.expected);
  }
  // 30000/1001 rounds to a 30-tick phase; an unusable rate never divides.
  clip.animation_in.reset();
  clip.animation_combo = AnimationRef{"pulse"};
  EXPECT_EQ(outcome(clip_check_split(clip, 31, 69, 30000, 1001)),
            invalid_parameter("cannot split a combo-animated clip away from its 30-tick phase boundary"));
  EXPECT_EQ(outcome(clip_check_split(clip, 31, 69, 0, 0)), "ok");
}

TEST(SplitCheck, AnimatedContentNeedsAnOffset) {
  Clip clip;
  clip.timeline = span(0, 100);
  clip.content = Generator(Generator::Sticker{"star_spin"});
  EXPECT_EQ(outcome(clip_check_split(clip, 50, 50, 30, 1)),
            invalid_parameter("cannot split an animated sticker without an animation-time offset"));
  clip.content = Generator(Generator::Sticker{"star"});
  EXPECT_EQ(outcome(clip_check_split(clip, 50, 50, 30, 1)), "ok");
  clip.content = Generator(Generator::Lottie{"/a.json", 10, 10});
  EXPECT_EQ(outcome(clip_check_split(clip, 50, 50, 30, 1)),
            invalid_parameter("cannot split a Lottie clip without an animation-time offset"));
}

TEST_F(SplitEdits, SlowClipCannotBeCutBetweenTicksOfOneFrame) {
  f.clip(clip).speed = core::Rational(1, 4);
  // Tick 100+5 shows frame 1 and tick 100+4 shows frame 1 too (5/4 and 4/4 truncate to 1).
  EXPECT_EQ(outcome(split_at(5)), "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(outcome(split_at(4)), "ok");
}

TEST_F(SplitEdits, OneFrameSourcesOnlySplitAsFreezeFrames) {
  testing::media_of(f.clip(clip)).source = span(7, 1);
  EXPECT_EQ(outcome(split_at(50)), "invalid time range (negative or zero duration where positive required)");
  f.clip(clip).freeze_frame = true;
  auto right = split_at(50);
  ASSERT_EQ(outcome(right), "ok");
  EXPECT_EQ(source_of(f.clip(clip)), span(7, 1));
  EXPECT_EQ(source_of(f.clip(*right)), span(7, 1));
  // A freeze frame uses only its first source frame: a stored range whose end leaves 64 bits
  // does not stop the split.
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max() - 1;
  testing::media_of(f.clip(clip)).source = span(kLast, 10);
  auto again = split_at(20);
  ASSERT_EQ(outcome(again), "ok");
  EXPECT_EQ(source_of(f.clip(*again)), span(kLast, 1));
}

TEST_F(SplitEdits, RightPartIsFreshUnlinkedAndKeepsItsKeyframesInPlace) {
  Clip& c = f.clip(clip);
  c.link = LinkId{5};
  c.animation_in = AnimationRef{"fade_in"};
  c.animation_out = AnimationRef{"fade_out"};
  c.transform.opacity = Param<float>::keyframed({{10, 0.0f, Easing::linear()}, {60, 1.0f, Easing::linear()}});
  const ClipId before = *id_allocate<ClipId>();
  auto right = split_at(50);
  ASSERT_EQ(outcome(right), "ok");
  const Clip& r = f.clip(*right);
  EXPECT_GT(right->value, before.value);
  EXPECT_FALSE(r.link.has_value());
  EXPECT_EQ(f.clip(clip).link, LinkId{5});
  EXPECT_EQ(testing::keyframes_of(r.transform.opacity)[0].tick, -40);
  EXPECT_EQ(testing::keyframes_of(r.transform.opacity)[1].tick, 10);
  // The entrance stays on the left part, the exit on the right.
  EXPECT_TRUE(f.clip(clip).animation_in && !f.clip(clip).animation_out);
  EXPECT_TRUE(!r.animation_in && r.animation_out);
}

TEST_F(SplitEdits, SpeedRampIsCutAtTheSameFraction) {
  // Ten source frames per tick on average, so the slow middle still advances every tick.
  testing::media_of(f.clip(clip)).source = span(0, 1000);
  f.clip(clip).speed_curve = Param<float>::keyframed(
      {{0, 1.5f, Easing::ease_in_out()}, {500, 0.3f, Easing::ease_in_out()}, {1000, 1.5f, Easing::linear()}});
  auto right = split_at(50);
  ASSERT_EQ(outcome(right), "ok");
  EXPECT_EQ(f.clip(clip).speed_curve,
            Param<float>::keyframed({{0, 1.5f, Easing::ease_in_out()}, {1000, 0.3f, Easing::linear()}}));
  EXPECT_EQ(f.clip(*right).speed_curve,
            Param<float>::keyframed({{0, 0.3f, Easing::ease_in_out()}, {1000, 1.5f, Easing::linear()}}));
}

TEST_F(SplitEdits, RefusedSplitChangesNothing) {
  // A keyframe far at the end of the range would overflow when moved left: the clip stays whole.
  f.clip(clip).volume =
      Param<float>::keyframed({{std::numeric_limits<std::int64_t>::min() + 10, 1.0f, Easing::linear()}});
  const Project before = f.project;
  EXPECT_EQ(outcome(split_at(50)), "time arithmetic overflow");
  EXPECT_EQ(f.project, before);
  // Media missing from the pool.
  f.project.media.clear();
  EXPECT_EQ(outcome(split_at(50)), "unknown media: " + to_string(media));
}

TEST_F(SplitEdits, FailedInsertionOfTheRightPartRestoresTheClip) {
  // A track already holding an overlap (as a damaged file could): the right part cannot go in,
  // and the clip must not stay shortened.
  Clip stray = clip_new(*id_allocate<ClipId>(), ClipSource::Media{media, span(0, 10)}, span(150, 10));
  timeline_track_by_id_mut(f.project.timeline, video)->clips.emplace(stray.id, stray);
  f.project.timeline.clip_index.emplace(stray.id, video);
  const Project before = f.project;
  EXPECT_EQ(outcome(split_at(40)), "clip overlaps an existing clip on " + to_string(video));
  EXPECT_EQ(f.project, before);
}

class TrimEdits : public SplitEdits {};

TEST_F(TrimEdits, SourceFollowsTheStartBySpeed) {
  testing::media_of(f.clip(clip)).source = span(100, 200);
  f.clip(clip).speed = core::Rational(2, 1);
  ASSERT_EQ(outcome(project_trim_clip(f.project, clip, span(110, 90))), "ok");
  EXPECT_EQ(f.clip(clip).timeline, span(110, 90));
  EXPECT_EQ(source_of(f.clip(clip)), span(120, 180));
  // Reversed: the source end moves earlier instead.
  testing::media_of(f.clip(clip)).source = span(100, 200);
  f.clip(clip).timeline = span(100, 100);
  f.clip(clip).reversed = true;
  ASSERT_EQ(outcome(project_trim_clip(f.project, clip, span(110, 90))), "ok");
  EXPECT_EQ(source_of(f.clip(clip)), span(100, 180));
}

TEST_F(TrimEdits, SourceBoundsDependOnTheMediaKind) {
  EXPECT_EQ(outcome(project_trim_clip(f.project, clip, span(90, 110))), "source range is outside the media bounds");
  EXPECT_EQ(outcome(project_trim_clip(f.project, clip, span(100, 1001))), "source range is outside the media bounds");
  const ClipId still = f.add_media_clip(video, f.add_media(1, testing::kRate, true), 500, 10, 0, 1);
  ASSERT_EQ(outcome(project_trim_clip(f.project, still, span(400, 500))), "ok");
  EXPECT_EQ(source_of(f.clip(still)), span(0, 500));
}

TEST_F(TrimEdits, Refusals) {
  f.add_media_clip(video, media, 250, 10, 0, 10);
  EXPECT_EQ(outcome(project_trim_clip(f.project, ClipId{999999}, span(0, 0))),
            "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(outcome(project_trim_clip(f.project, ClipId{999999}, span(0, 5))), "unknown clip: ClipId#999999");
  EXPECT_EQ(outcome(project_trim_clip(f.project, clip, span(100, 5, {25, 1}))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }");
  EXPECT_EQ(outcome(project_trim_clip(f.project, clip, span(100, 151))),
            "clip overlaps an existing clip on " + to_string(video));
  EXPECT_EQ(outcome(project_trim_clip(f.project, clip, span(std::numeric_limits<std::int64_t>::max() - 5, 10))),
            "time arithmetic overflow");
  EXPECT_EQ(outcome(project_trim_clip(f.project, clip, span(100, 150))), "ok");
  f.clip(clip).speed = core::Rational(1, 0);  // as a damaged file could hold it
  EXPECT_EQ(outcome(project_trim_clip(f.project, clip, span(100, 50))), invalid_parameter("speed must be positive"));
}

TEST_F(TrimEdits, GeneratedAndFreezeClips) {
  const TrackId text_track = f.add_track(TrackKind::Text);
  const ClipId text = f.add_generated_clip(text_track, testing::text_generator(), 0, 10);
  ASSERT_EQ(outcome(project_trim_clip(f.project, text, span(5, 50))), "ok");
  EXPECT_EQ(f.clip(text).timeline, span(5, 50));
  f.clip(clip).freeze_frame = true;
  testing::media_of(f.clip(clip)).source = span(42, 1);
  ASSERT_EQ(outcome(project_trim_clip(f.project, clip, span(0, 500))), "ok");
  EXPECT_EQ(source_of(f.clip(clip)), span(42, 1));
}

}  // namespace
}  // namespace velmora::models
