// Extract audio: where the audio clip goes, how it is linked, and every refusal text.

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace velmora::engine::testing {
namespace {

struct Extract : ::testing::Test {
  Harness harness;
  Engine engine = harness.make();
  Scene scene;
  ClipId v = scene.clip(scene.video, 100, 200, 0);

  void install() { engine.replace_project(scene.project); }
  EngineResult<EngineEvent> extract(ClipId clip, std::optional<TrackId> track = std::nullopt) {
    return engine.apply(Action::ExtractAudio{clip, track});
  }
  std::vector<const models::Track*> audio_tracks() const {
    std::vector<const models::Track*> out;
    for (TrackId id : engine.project().timeline.order) {
      const auto& track = engine.project().timeline.tracks.at(id);
      if (track.kind == models::TrackKind::Audio) out.push_back(&track);
    }
    return out;
  }
};

TEST_F(Extract, WithoutAudioTracksANewTrackA1TakesTheLinkedClip) {
  scene.project.timeline.tracks.erase(scene.audio);
  std::erase(scene.project.timeline.order, scene.audio);
  install();
  const std::string before = bytes(engine.project());
  auto r = extract(v);
  ASSERT_TRUE(r.has_value()) << r.error().display();
  const ClipId audio{r.value().change.id};
  ASSERT_EQ(audio_tracks().size(), 1u);
  EXPECT_EQ(audio_tracks()[0]->name, "A1");
  const models::Clip& a = clip_of(engine, audio);
  EXPECT_EQ(a.timeline, range(100, 200));
  EXPECT_EQ(a.audio_role, models::AudioRole::Extracted);
  ASSERT_TRUE(a.link.has_value());
  EXPECT_EQ(clip_of(engine, v).link, a.link);
  EXPECT_FALSE(models::timeline_clip_plays_own_audio(engine.project().timeline, v));
  EXPECT_EQ(clip_of(engine, v).volume, models::Param<float>::constant(1.0f));

  ASSERT_TRUE(engine.undo());
  EXPECT_TRUE(bytes(engine.project()) == before);
  EXPECT_TRUE(models::timeline_clip_plays_own_audio(engine.project().timeline, v));
  ASSERT_TRUE(engine.redo());
  EXPECT_EQ(clip_of(engine, audio).timeline, range(100, 200));
}

TEST_F(Extract, AFreeAudioTrackIsUsedAndABusyOneGetsANewNeighbour) {
  const ClipId busy = scene.clip(scene.audio, 150, 10, 0);
  install();
  auto r = extract(v);
  ASSERT_TRUE(r.has_value()) << r.error().display();
  ASSERT_EQ(audio_tracks().size(), 2u);
  EXPECT_EQ(engine.project().timeline.tracks.at(*models::timeline_track_id_of_clip(engine.project().timeline,
                                                                                    ClipId{r.value().change.id}))
                .name,
            "A2");
  ASSERT_TRUE(engine.undo());
  ASSERT_TRUE(engine.apply(Action::RemoveClip{busy}).has_value());
  auto again = extract(v);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(models::timeline_track_id_of_clip(engine.project().timeline, ClipId{again.value().change.id}), scene.audio);
  EXPECT_EQ(audio_tracks().size(), 1u);
}

TEST_F(Extract, Refusals) {
  const TrackId locked_audio = scene.add_track(models::TrackKind::Audio, "locked");
  scene.project.timeline.tracks.at(locked_audio).locked = true;
  const ClipId in_the_way = scene.clip(scene.audio, 100, 50, 0);
  const MediaId silent = scene.add_media(1920, 1080, false, false);
  const MediaId sound_only = scene.add_media(0, 0, true, false);
  const MediaId image = scene.add_media(800, 600, false, true);
  const TrackId other = scene.add_track(models::TrackKind::Video, "other");
  const ClipId over_silent = scene.clip_of(other, silent, 0, 30, 0);
  const ClipId over_sound = scene.clip_of(other, sound_only, 100, 30, 0);
  const ClipId over_image = scene.clip_of(other, image, 200, 30, 0);
  const ClipId paired = scene.clip(other, 1000, 100, 0);
  const ClipId partner = scene.clip(scene.add_track(models::TrackKind::Video, "partner"), 1000, 100, 0);
  const ClipId generated = scene.clip(other, 1200, 50, 0);
  scene.project.timeline.tracks.at(other).clips.at(generated).content = models::Generator(models::Generator::SolidColor{});
  const ClipId on_audio = scene.clip(scene.audio, 2000, 10, 0);
  const TrackId locked_video = scene.add_track(models::TrackKind::Video, "locked video");
  const ClipId on_locked = scene.clip(locked_video, 0, 10, 0);
  scene.project.timeline.tracks.at(locked_video).locked = true;
  const ClipId twice = scene.clip(other, 3000, 10, 0);
  install();
  ASSERT_TRUE(engine.apply(Action::LinkClips{{paired, partner}}).has_value());
  ASSERT_TRUE(extract(twice).has_value());
  auto frozen = engine.apply(Action::FreezeFrame{v, t(150), t(10)});
  ASSERT_TRUE(frozen.has_value()) << frozen.error().display();
  const ClipId still{frozen.value().change.id};

  auto id = [](auto x) { return models::to_string(x); };
  struct Case {
    ClipId clip;
    std::optional<TrackId> track;
    std::string text;
  };
  const std::vector<Case> cases{
      {ClipId{999999}, {}, "unknown clip: ClipId#999999"},
      {generated, {}, "invalid parameter: extract audio requires a media-backed clip"},
      {on_audio, {}, "invalid parameter: extract audio requires a clip on a video track (clip " + id(on_audio) +
                         " is on " + id(scene.audio) + ")"},
      {on_locked, {}, "invalid parameter: source video track " + id(locked_video) + " is locked"},
      {over_silent, {}, "invalid parameter: clip " + id(over_silent) + " has no audio stream to extract"},
      {over_sound, {}, "invalid parameter: clip " + id(over_sound) + " does not reference video media"},
      {over_image, {}, "invalid parameter: clip " + id(over_image) + " does not reference video media"},
      {twice, {}, "invalid parameter: clip " + id(twice) + " already has extracted audio"},
      {paired, {}, "invalid parameter: clip " + id(paired) + " is linked to " + id(partner) +
                       "; unlink the group before extracting audio"},
      {still, {}, "invalid parameter: freeze-frame clips are silent"},
      {v, other, "track " + id(other) + " (Video) cannot hold this clip"},
      {v, locked_audio, "invalid parameter: target audio track " + id(locked_audio) + " is locked"},
      {v, scene.audio, "clip overlaps an existing clip on " + id(scene.audio)},
      {v, TrackId{999999}, "unknown track: TrackId#999999"},
  };
  const std::string before = bytes(engine.project());
  for (const Case& k : cases) {
    auto r = extract(k.clip, k.track);
    ASSERT_FALSE(r.has_value()) << k.text;
    EXPECT_EQ(r.error().display(), k.text);
  }
  EXPECT_TRUE(bytes(engine.project()) == before);
  (void)in_the_way;
}

}  // namespace
}  // namespace velmora::engine::testing
