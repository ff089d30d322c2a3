// Freeze frame: the worked examples and every refusal text.

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace velmora::engine::testing {
namespace {

// C is a 10-second clip at 100 showing source [0, 300); L follows it at 400.
struct Freeze : ::testing::Test {
  Harness harness;
  Engine engine = harness.make();
  Scene scene;
  ClipId c = scene.clip(scene.video, 100, 300, 0);
  ClipId later = scene.clip(scene.video, 400, 100, 500);

  void install() { engine.replace_project(scene.project); }
  EngineResult<EngineEvent> freeze(ClipId clip, std::int64_t at, std::int64_t duration) {
    return engine.apply(Action::FreezeFrame{clip, t(at), t(duration)});
  }
  std::size_t clip_count() const { return engine.project().timeline.clip_index.size(); }
};

TEST_F(Freeze, InTheMiddleSplitsInsertsTheStillAndPushesTheRest) {
  install();
  const std::string before = bytes(engine.project());
  auto r = freeze(c, 250, 60);
  ASSERT_TRUE(r.has_value()) << r.error().display();
  const ClipId still{r.value().change.id};
  EXPECT_EQ(r.value().change.kind, EditChangeKind::Created);
  EXPECT_EQ(clip_of(engine, c).timeline, range(100, 150));
  const models::Clip& s = clip_of(engine, still);
  EXPECT_EQ(s.timeline, range(250, 60));
  EXPECT_TRUE(s.freeze_frame);
  EXPECT_EQ(s.content.media()->source, range(150, 1));
  EXPECT_EQ(start_of(engine, later), 460);
  ASSERT_EQ(clip_count(), 4u);
  for (const auto& [id, track] : engine.project().timeline.clip_index) {
    if (id != c && id != still && id != later) {
      EXPECT_EQ(clip_of(engine, id).timeline, range(310, 150));
    }
  }
  ASSERT_TRUE(engine.undo());
  EXPECT_TRUE(bytes(engine.project()) == before);
}

TEST_F(Freeze, AtTheEdgesShowsTheFirstOrLastFrameWithoutASplit) {
  install();
  auto at_start = freeze(c, 100, 30);
  ASSERT_TRUE(at_start.has_value()) << at_start.error().display();
  const ClipId first{at_start.value().change.id};
  EXPECT_EQ(clip_of(engine, first).content.media()->source, range(0, 1));
  EXPECT_EQ(clip_of(engine, first).timeline, range(100, 30));
  EXPECT_EQ(start_of(engine, c), 130);
  EXPECT_EQ(start_of(engine, later), 430);
  EXPECT_EQ(clip_count(), 3u);
  ASSERT_TRUE(engine.undo());

  auto at_end = freeze(c, 400, 30);
  ASSERT_TRUE(at_end.has_value()) << at_end.error().display();
  const ClipId last{at_end.value().change.id};
  EXPECT_EQ(clip_of(engine, last).content.media()->source, range(299, 1));
  EXPECT_EQ(start_of(engine, c), 100);
  EXPECT_EQ(start_of(engine, later), 430);
  EXPECT_EQ(clip_count(), 3u);
}

TEST_F(Freeze, TheStillKeepsTheLookButNotTheSoundOrMotion) {
  ASSERT_TRUE(models::project_set_clip_filter(scene.project, c, models::Filter{"warm", 0.5f}).has_value());
  ASSERT_TRUE(models::project_set_clip_audio(scene.project, c, 0.5f, t(10), t(0)).has_value());
  ASSERT_TRUE(models::project_set_param_keyframe(scene.project, c, models::ClipParam::of(models::ClipParamKind::Scale),
                                                 t(100), models::ParamValue::scalar(1.0f), models::Easing{})
                  .has_value());
  ASSERT_TRUE(models::project_set_param_keyframe(scene.project, c, models::ClipParam::of(models::ClipParamKind::Scale),
                                                 t(300), models::ParamValue::scalar(3.0f), models::Easing{})
                  .has_value());
  install();
  auto r = freeze(c, 200, 30);  // halfway between the two keyframes
  ASSERT_TRUE(r.has_value()) << r.error().display();
  const models::Clip& s = clip_of(engine, ClipId{r.value().change.id});
  EXPECT_EQ(s.filter, (models::Filter{"warm", 0.5f}));
  EXPECT_EQ(s.volume, models::Param<float>::constant(1.0f));
  EXPECT_EQ(s.fade_in, 0);
  EXPECT_EQ(s.speed, (Rational{1, 1}));
  EXPECT_EQ(s.transform.scale, models::Param<float>::constant(2.0f));
}

TEST_F(Freeze, ALoneLinkIsClearedAndUndoGivesItBack) {
  install();
  ASSERT_TRUE(engine.apply(Action::LinkClips{{c}}).has_value());
  const auto link = clip_of(engine, c).link;
  ASSERT_TRUE(link.has_value());
  ASSERT_TRUE(freeze(c, 250, 30).has_value());
  EXPECT_FALSE(clip_of(engine, c).link.has_value());
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(clip_of(engine, c).link, link);
}

TEST_F(Freeze, Refusals) {
  const TrackId locked = scene.add_track(models::TrackKind::Video, "locked");
  const ClipId on_locked = scene.clip(locked, 0, 100, 0);
  scene.project.timeline.tracks.at(locked).locked = true;
  const ClipId on_audio = scene.clip(scene.audio, 0, 100, 0);
  const MediaId image = scene.add_media(800, 600, false, true);
  const MediaId sound_only = scene.add_media(0, 0, true, false);
  const TrackId other = scene.add_track(models::TrackKind::Video, "other");
  const ClipId over_image = scene.clip_of(other, image, 0, 30, 0);
  const ClipId over_sound = scene.clip_of(other, sound_only, 100, 30, 0);
  const ClipId animated = scene.clip(other, 200, 100, 0);
  ASSERT_TRUE(models::project_set_clip_animation(scene.project, animated, models::AnimationSlot::In,
                                                 models::AnimationRef{"fade_in"})
                  .has_value());
  const ClipId exiting = scene.clip(other, 300, 100, 0);
  ASSERT_TRUE(models::project_set_clip_animation(scene.project, exiting, models::AnimationSlot::Out,
                                                 models::AnimationRef{"fade_out"})
                  .has_value());
  // A pair linked across two video tracks, and a later clip whose partner sits on an audio track.
  const TrackId third = scene.add_track(models::TrackKind::Video, "third");
  const ClipId paired = scene.clip(third, 1000, 100, 0);
  const ClipId partner = scene.clip(locked, 1000, 100, 0);
  const ClipId generated = scene.clip(other, 1200, 50, 0);
  scene.project.timeline.tracks.at(other).clips.at(generated).content = models::Generator(models::Generator::SolidColor{});
  install();
  ASSERT_TRUE(engine.apply(Action::LinkClips{{paired, partner}}).has_value());
  auto frozen = freeze(c, 120, 10);
  ASSERT_TRUE(frozen.has_value()) << frozen.error().display();
  const ClipId still{frozen.value().change.id};
  auto extracted = engine.apply(Action::ExtractAudio{later, std::nullopt});
  ASSERT_TRUE(extracted.has_value()) << extracted.error().display();

  const std::string video = models::to_string(scene.video);
  struct Case {
    ClipId clip;
    RationalTime at;
    RationalTime duration;
    std::string text;
  };
  const std::vector<Case> cases{
      {c, t(110), RationalTime{10, {25, 1}},
       "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }"},
      {c, t(110), t(0), "invalid time range (negative or zero duration where positive required)"},
      {ClipId{999999}, t(0), t(10), "unknown clip: ClipId#999999"},
      {on_audio, t(10), t(10),
       "invalid parameter: freeze frame requires a clip on a video track (clip " + models::to_string(on_audio) +
           " is on " + models::to_string(scene.audio) + ")"},
      {on_locked, t(10), t(10), "invalid parameter: source video track " + models::to_string(locked) + " is locked"},
      {generated, t(1210), t(10), "invalid parameter: freeze frame requires a media-backed clip"},
      {still, t(125), t(10), "invalid parameter: clip " + models::to_string(still) + " is already a freeze frame"},
      {over_image, t(10), t(10), "invalid parameter: clip " + models::to_string(over_image) + " does not reference video media"},
      {over_sound, t(110), t(10), "invalid parameter: clip " + models::to_string(over_sound) + " does not reference video media"},
      {c, t(99), t(10), "invalid time range (negative or zero duration where positive required)"},
      {animated, t(200), t(10), "invalid parameter: cannot freeze at a clip start with an active entrance/combo animation"},
      {exiting, t(400), t(10), "invalid parameter: cannot freeze at a clip end with an active exit/combo animation"},
      {paired, t(1050), t(10),
       "invalid parameter: clip " + models::to_string(paired) + " is linked to " + models::to_string(partner) +
           "; unlink the group before freezing a frame"},
      {c, t(110), t(10),
       "invalid parameter: freezing would desynchronize linked clip " + models::to_string(later) +
           "; unlink the group first"},
  };
  const std::string before = bytes(engine.project());
  const auto revision = engine.revision();
  for (const Case& k : cases) {
    auto r = engine.apply(Action::FreezeFrame{k.clip, k.at, k.duration});
    ASSERT_FALSE(r.has_value()) << k.text;
    EXPECT_EQ(r.error().display(), k.text);
  }
  EXPECT_TRUE(bytes(engine.project()) == before);
  EXPECT_EQ(engine.revision(), revision);
  // Strictly inside an animated clip is fine.
  EXPECT_TRUE(freeze(animated, 250, 10).has_value());
  (void)video;
}

}  // namespace
}  // namespace velmora::engine::testing
