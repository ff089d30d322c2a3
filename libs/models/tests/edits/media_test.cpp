#include "velmora/models/edits/media.hpp"

#include <gtest/gtest.h>

#include "edit_fixture.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::invalid_parameter;
using testing::outcome;
using testing::span;
using testing::ticks;

constexpr const char* kInvalidRange = "invalid time range (negative or zero duration where positive required)";
constexpr const char* kOutOfBounds = "source range is outside the media bounds";

class MediaEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    video = f.add_track(TrackKind::Video);
    audio = f.add_track(TrackKind::Audio);
    text_track = f.add_track(TrackKind::Text);
    movie = f.add_media(100, {25, 1});
    still = f.add_media(1, {25, 1}, true);
  }
  ModelResult<ClipId> insert(MediaId media, core::TimeRange source, std::int64_t at = 0) {
    return project_insert_media_clip(f.project, video, media, source, ticks(at));
  }

  EditFixture f;
  TrackId video, audio, text_track;
  MediaId movie, still;
};

TEST_F(MediaEdits, InsertedClipLengthIsTheSourceAtTheTimelineRate) {
  auto two_seconds = insert(movie, span(0, 50, {25, 1}));
  ASSERT_EQ(outcome(two_seconds), "ok");
  const Clip& c = f.clip(*two_seconds);
  EXPECT_EQ(c.timeline, span(0, 60));
  EXPECT_EQ(c, clip_new(c.id, ClipSource::Media{movie, span(0, 50, {25, 1})}, span(0, 60)));
  // One frame at 1000 fps rounds to 0 ticks and becomes 1.
  const MediaId fast = f.add_media(100, {1000, 1});
  auto tiny = project_insert_media_clip(f.project, video, fast, span(0, 1, {1000, 1}), ticks(500));
  ASSERT_EQ(outcome(tiny), "ok");
  EXPECT_EQ(f.clip(*tiny).timeline, span(500, 1));
}

TEST_F(MediaEdits, InsertRefusals) {
  struct Case {
    MediaId media;
    core::TimeRange source;
    std::string expected;
  };
  const Case cases[] = {
      {MediaId{999999}, span(0, 1), "unknown media: MediaId#999999"},
      {movie, span(-1, 1, {30, 1}), "rate mismatch: expected Rational { num: 25, den: 1 }, got Rational { num: 30, den: 1 }"},
      {movie, span(0, 0, {25, 1}), kInvalidRange},
      {movie, span(-1, 5, {25, 1}), kOutOfBounds},
      {movie, span(51, 50, {25, 1}), kOutOfBounds},
      {still, span(5000, 300, {25, 1}), "ok"},  // a still has no length limit
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(insert(c.media, c.source, 1000)), c.expected);
  EXPECT_EQ(outcome(project_insert_media_clip(f.project, video, movie, span(0, 5, {25, 1}), ticks(0, {24, 1}))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 24, den: 1 }");
  EXPECT_EQ(outcome(project_insert_media_clip(f.project, text_track, movie, span(0, 5, {25, 1}), ticks(0))),
            "track " + to_string(text_track) + " (Text) cannot hold this clip");
}

TEST_F(MediaEdits, ReplaceKeepsTimingAndRefusesFreezeFramesAndGeneratedClips) {
  const ClipId clip = *insert(movie, span(0, 50, {25, 1}));
  f.clip(clip).speed = core::Rational(2, 1);
  const MediaId other = f.add_media(10, {30, 1});
  ASSERT_EQ(outcome(project_replace_clip_media(f.project, clip, other, span(0, 10))), "ok");
  EXPECT_EQ(f.clip(clip).content, ClipSource(ClipSource::Media{other, span(0, 10)}));
  EXPECT_EQ(f.clip(clip).timeline, span(0, 60));
  EXPECT_EQ(f.clip(clip).speed, core::Rational(2, 1));
  EXPECT_EQ(outcome(project_replace_clip_media(f.project, clip, other, span(5, 10))), kOutOfBounds);

  const ClipId text = f.add_generated_clip(text_track, testing::text_generator(), 0, 10);
  EXPECT_EQ(outcome(project_replace_clip_media(f.project, text, other, span(0, 10))),
            "track " + to_string(text_track) + " (Text) cannot hold this clip");
  f.clip(clip).freeze_frame = true;
  EXPECT_EQ(outcome(project_replace_clip_media(f.project, clip, other, span(0, 10))),
            invalid_parameter("cannot replace the media of a freeze-frame clip"));
}

TEST_F(MediaEdits, FreezeFrameHoldsTheSampledValues) {
  const ClipId id = *insert(movie, span(10, 50, {25, 1}), 100);
  Clip& source = f.clip(id);
  source.transform.opacity = Param<float>::keyframed({{0, 0.0f, Easing::linear()}, {20, 1.0f, Easing::linear()}});
  source.effects.push_back(EffectInstance{"glow", {{"threshold", Param<float>::keyframed({{0, 0.0f, Easing::linear()},
                                                                                         {10, 1.0f, Easing::linear()}})}}});
  source.volume = Param<float>::constant(3.0f);
  source.beats = {12};
  source.link = LinkId{4};
  source.filter = Filter{"warm", 0.5f};
  auto frozen = clip_make_freeze_frame(source, ticks(59, {25, 1}), span(105, 30));
  ASSERT_EQ(outcome(frozen), "ok");
  EXPECT_NE(frozen->id, id);
  EXPECT_TRUE(frozen->freeze_frame);
  EXPECT_FALSE(frozen->link.has_value());
  EXPECT_EQ(frozen->content, ClipSource(ClipSource::Media{movie, span(59, 1, {25, 1})}));
  EXPECT_EQ(frozen->timeline, span(105, 30));
  EXPECT_TRUE(frozen->transform.opacity.is_constant_of(0.25f));  // sampled at local tick 5
  EXPECT_TRUE(frozen->effects[0].params.at("threshold").is_constant_of(0.5f));
  EXPECT_TRUE(frozen->volume.is_constant_of(1.0f));
  EXPECT_TRUE(frozen->beats.empty());
  EXPECT_EQ(frozen->filter, source.filter);
  // A range starting before the clip samples its first frame.
  EXPECT_TRUE(clip_make_freeze_frame(source, ticks(10, {25, 1}), span(0, 30))->transform.opacity.is_constant_of(0.0f));
}

TEST_F(MediaEdits, FreezeFrameRefusals) {
  const ClipId id = *insert(movie, span(10, 50, {25, 1}), 100);
  const Clip& source = f.clip(id);
  EXPECT_EQ(outcome(clip_make_freeze_frame(source, ticks(60, {25, 1}), span(0, 30))), kInvalidRange);
  EXPECT_EQ(outcome(clip_make_freeze_frame(source, ticks(9, {25, 1}), span(0, 30))), kInvalidRange);
  EXPECT_EQ(outcome(clip_make_freeze_frame(source, ticks(20, {25, 1}), span(0, 0))), kInvalidRange);
  EXPECT_EQ(outcome(clip_make_freeze_frame(source, ticks(20), span(0, 30))),
            "rate mismatch: expected Rational { num: 25, den: 1 }, got Rational { num: 30, den: 1 }");
  EXPECT_EQ(outcome(clip_make_freeze_frame(source, ticks(20, {25, 1}), span(0, 30, {24, 1}))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 24, den: 1 }");
  Clip frozen = *clip_make_freeze_frame(source, ticks(20, {25, 1}), span(0, 30));
  EXPECT_EQ(outcome(clip_make_freeze_frame(frozen, ticks(20, {25, 1}), span(0, 30))),
            invalid_parameter("clip is already a freeze frame"));
  EXPECT_EQ(outcome(clip_make_extracted_audio(frozen)), invalid_parameter("freeze-frame clips are silent"));
  const Clip text = clip_new(ClipId{1}, testing::text_generator(), span(0, 10));
  EXPECT_EQ(outcome(clip_make_freeze_frame(text, ticks(0), span(0, 10))),
            invalid_parameter("freeze frame requires a media-backed clip"));
  EXPECT_EQ(outcome(clip_make_extracted_audio(text)), invalid_parameter("audio extraction requires a media-backed clip"));
}

TEST_F(MediaEdits, ExtractedAudioCarriesOnlyTheSound) {
  const ClipId id = *insert(movie, span(0, 50, {25, 1}));
  Clip& source = f.clip(id);
  source.speed = core::Rational(2, 1);
  source.fade_in = 3;
  source.beats = {7};
  source.denoise = true;
  source.transform.scale = Param<float>::constant(3.0f);
  source.effects.push_back(EffectInstance{"glow", {}});
  source.link = LinkId{9};
  auto extracted = clip_make_extracted_audio(source);
  ASSERT_EQ(outcome(extracted), "ok");
  Clip expected = clip_new(extracted->id, source.content, source.timeline);
  expected.speed = source.speed;
  expected.fade_in = 3;
  expected.beats = {7};
  expected.denoise = true;
  expected.audio_role = AudioRole::Extracted;
  EXPECT_EQ(*extracted, expected);
}

TEST_F(MediaEdits, SlotsMustFitTheTrack) {
  const ClipId clip = *insert(movie, span(0, 50, {25, 1}));
  const ClipId sound = *project_insert_media_clip(f.project, audio, movie, span(0, 50, {25, 1}), ticks(0));
  EXPECT_EQ(outcome(project_set_clip_replaceable(f.project, clip, Replaceable{0, SlotMedia::AudioOnly, {}})),
            invalid_parameter("a AudioOnly slot cannot sit on a Video track"));
  EXPECT_EQ(outcome(project_set_clip_replaceable(f.project, sound, Replaceable{0, SlotMedia::Any, {}})),
            invalid_parameter("a Any slot cannot sit on a Audio track"));
  EXPECT_EQ(outcome(project_set_clip_replaceable(f.project, sound, Replaceable{0, SlotMedia::AudioOnly, {}})), "ok");
  EXPECT_EQ(outcome(project_set_clip_replaceable(f.project, clip, Replaceable{1, SlotMedia::VideoOnly, "Intro"})), "ok");
  EXPECT_EQ(f.clip(clip).replaceable->label, "Intro");

  const ClipId text = f.add_generated_clip(text_track, testing::text_generator(), 0, 10);
  EXPECT_EQ(outcome(project_set_clip_replaceable(f.project, text, Replaceable{})),
            invalid_parameter("replaceable slots apply only to media clips"));
  EXPECT_EQ(outcome(project_set_clip_replaceable(f.project, text, std::nullopt)), "ok");
}

TEST_F(MediaEdits, TextEditableOnlyForTextGenerators) {
  const ClipId text = f.add_generated_clip(text_track, testing::text_generator(), 0, 10);
  ASSERT_EQ(outcome(project_set_text_editable(f.project, text, true)), "ok");
  EXPECT_TRUE(f.clip(text).text_editable);
  const TrackId stickers = f.add_track(TrackKind::Sticker);
  const ClipId shape = f.add_generated_clip(stickers, testing::shape_generator(), 0, 10);
  EXPECT_EQ(outcome(project_set_text_editable(f.project, shape, true)),
            invalid_parameter("text editability applies only to text generator clips"));
}

TEST(ClipBeatTicks, MapsSourceBeatsOntoTheTimeline) {
  Clip clip = clip_new(ClipId{1}, ClipSource::Media{MediaId{1}, span(100, 100)}, span(0, 50));
  clip.beats = {150, 125, 99, 200};
  EXPECT_EQ(clip_beat_ticks(clip), (std::vector<std::int64_t>{13, 25}));  // 12.5 rounds away from zero
  clip.reversed = true;
  EXPECT_EQ(clip_beat_ticks(clip), (std::vector<std::int64_t>{25, 38}));
  clip.content = testing::text_generator();
  EXPECT_TRUE(clip_beat_ticks(clip).empty());
}

}  // namespace
}  // namespace velmora::models
