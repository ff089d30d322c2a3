// Track, marker, link and media edits with their undo steps.

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace velmora::engine::testing {
namespace {

struct Timeline : ::testing::Test {
  Harness harness;
  Engine engine = harness.make();
  Scene scene;
  void install() { engine.replace_project(scene.project); }
  const models::Track& track(TrackId id) const { return engine.project().timeline.tracks.at(id); }
};

TEST_F(Timeline, MarkersWithoutAColourCycleThroughThePalette) {
  install();
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(engine.apply(Action::AddMarker{t(i), "m", std::nullopt}).has_value());
  std::vector<std::string> colours;
  for (const auto& m : engine.project().timeline.markers) colours.emplace_back(models::marker_color_name(m.color));
  EXPECT_EQ(colours, (std::vector<std::string>{"teal", "blue", "purple", "pink", "red", "orange", "yellow", "green",
                                               "teal"}));
  ASSERT_TRUE(engine.apply(Action::RemoveMarker{engine.project().timeline.markers[0].id}).has_value());
  auto added = engine.apply(Action::AddMarker{t(50), "n", std::nullopt});
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(engine.project().timeline.markers.back().color, models::MarkerColor::Teal);  // 8 markers: 8 % 8
}

TEST_F(Timeline, AddTrackHonoursTheIndexAndUndoRemovesIt) {
  const TrackId overlay = scene.add_track(models::TrackKind::Sticker, "S");
  install();
  auto first = engine.apply(Action::AddTrack{std::size_t{0}, "first", false, models::TrackKind::Sticker});
  ASSERT_TRUE(first.has_value());
  const TrackId f{first.value().change.id};
  auto last = engine.apply(Action::AddTrack{std::size_t{99}, "last", false, models::TrackKind::Sticker});
  const TrackId l{last.value().change.id};
  const auto& order = engine.project().timeline.order;
  // Audio sorts first and the main track next; among the other visual tracks the index decides.
  EXPECT_EQ(order, (std::vector<TrackId>{scene.audio, scene.video, f, overlay, l}));
  ASSERT_TRUE(engine.undo());
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(engine.project().timeline.order, (std::vector<TrackId>{scene.audio, scene.video, overlay}));
}

TEST_F(Timeline, RemovingTheMainTrackAndUndoingBringsItBackWhole) {
  const TrackId second = scene.add_track(models::TrackKind::Video, "V2");
  const ClipId c = scene.clip(scene.video, 0, 100);
  install();
  const std::string before = bytes(engine.project());
  ASSERT_TRUE(engine.apply(Action::RemoveTrack{scene.video}).has_value());
  EXPECT_TRUE(track(second).main);
  EXPECT_FALSE(models::timeline_track_id_of_clip(engine.project().timeline, c).has_value());
  ASSERT_TRUE(engine.undo());
  EXPECT_TRUE(bytes(engine.project()) == before);
  EXPECT_TRUE(track(scene.video).main);
  EXPECT_EQ(models::timeline_track_id_of_clip(engine.project().timeline, c), scene.video);

  auto missing = engine.apply(Action::RemoveTrack{TrackId{999999}});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().display(), "unknown track: TrackId#999999");
}

TEST_F(Timeline, FlagUndoRestoresAllFourFlags) {
  scene.project.timeline.tracks.at(scene.audio).duck_source = true;
  install();
  ASSERT_TRUE(engine.apply(Action::SetTrackMuted{scene.audio, true}).has_value());
  ASSERT_TRUE(engine.apply(Action::SetTrackLocked{scene.audio, true}).has_value());
  ASSERT_TRUE(engine.apply(Action::SetTrackLocked{scene.audio, true}).has_value());  // same value: still a step
  EXPECT_EQ(engine.history().undo_len(), 3u);
  ASSERT_TRUE(engine.undo());
  ASSERT_TRUE(engine.undo());
  ASSERT_TRUE(engine.undo());
  const auto& a = track(scene.audio);
  EXPECT_TRUE(a.enabled);
  EXPECT_FALSE(a.muted);
  EXPECT_FALSE(a.locked);
  EXPECT_TRUE(a.duck_source);

  auto missing = engine.apply(Action::SetTrackEnabled{TrackId{999999}, false});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().display(), "unknown track: TrackId#999999");
  EXPECT_EQ(engine.history().undo_len(), 0u);
}

TEST_F(Timeline, ShiftUndoMovesExactlyTheShiftedClipsBack) {
  const ClipId before_from = scene.clip(scene.video, 0, 90);
  const ClipId moved = scene.clip(scene.video, 120, 30);
  install();
  auto r = engine.apply(Action::ShiftClips{t(100), t(5), scene.video});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r.value().debug(), "Edited(ShiftedTrack(" + models::to_string(scene.video) + "))");
  EXPECT_EQ(start_of(engine, moved), 125);
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(start_of(engine, moved), 120);
  EXPECT_EQ(start_of(engine, before_from), 0);
  ASSERT_TRUE(engine.redo());
  EXPECT_EQ(start_of(engine, moved), 125);

  // Nothing at or after `from`: success, nothing moves either way.
  ASSERT_TRUE(engine.apply(Action::ShiftClips{t(500), t(5), scene.video}).has_value());
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(start_of(engine, moved), 125);
}

TEST_F(Timeline, LinkingAndUnlinkingWholeGroups) {
  const ClipId a = scene.clip(scene.video, 0, 10);
  const ClipId b = scene.clip(scene.video, 10, 10);
  const ClipId c = scene.clip(scene.audio, 0, 10);
  const ClipId d = scene.clip(scene.audio, 20, 10);
  install();
  ASSERT_TRUE(engine.apply(Action::LinkClips{{a, d}}).has_value());
  const auto old_group = clip_of(engine, a).link;
  auto linked = engine.apply(Action::LinkClips{{b, a, c}});
  ASSERT_TRUE(linked.has_value());
  EXPECT_EQ(linked.value().change, EditChange::updated(b));
  const auto group = clip_of(engine, a).link;
  EXPECT_EQ(clip_of(engine, b).link, group);
  EXPECT_EQ(clip_of(engine, c).link, group);
  EXPECT_EQ(clip_of(engine, d).link, old_group);  // the old group keeps its other member
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(clip_of(engine, a).link, old_group);
  EXPECT_FALSE(clip_of(engine, b).link.has_value());
  ASSERT_TRUE(engine.redo());
  EXPECT_EQ(clip_of(engine, c).link, group);

  ASSERT_TRUE(engine.apply(Action::UnlinkClips{{c}}).has_value());
  for (ClipId id : {a, b, c}) EXPECT_FALSE(clip_of(engine, id).link.has_value());
  ASSERT_TRUE(engine.undo());
  for (ClipId id : {a, b, c}) EXPECT_EQ(clip_of(engine, id).link, group);
}

TEST_F(Timeline, LinkRefusalsChangeNothing) {
  const ClipId a = scene.clip(scene.video, 0, 10);
  install();
  auto unknown = engine.apply(Action::LinkClips{{a, ClipId{999999}}});
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().display(), "unknown clip: ClipId#999999");
  EXPECT_FALSE(clip_of(engine, a).link.has_value());
  auto unlinked = engine.apply(Action::UnlinkClips{{a}});
  ASSERT_FALSE(unlinked.has_value());
  EXPECT_EQ(unlinked.error().display(), "invalid time range (negative or zero duration where positive required)");
}

TEST_F(Timeline, RefusedMediaAndBeatEditsRecordNothing) {
  const ClipId c = scene.clip(scene.video, 0, 10);
  const TrackId text_track = scene.add_track(models::TrackKind::Text, "T");
  const ClipId words = scene.text(text_track, 0, 10);
  install();
  auto in_use = engine.apply(Action::RemoveMedia{scene.media});
  ASSERT_FALSE(in_use.has_value());
  EXPECT_EQ(in_use.error().display(),
            "media " + models::to_string(scene.media) + " is still referenced by one or more clips");
  EXPECT_EQ(engine.project().media.size(), 1u);
  auto beats = engine.apply(Action::ClearClipBeats{words});
  ASSERT_FALSE(beats.has_value());
  EXPECT_EQ(beats.error().display(), "invalid parameter: beats require a media-backed clip");
  EXPECT_EQ(engine.history().undo_len(), 0u);
  (void)c;
}

TEST_F(Timeline, MoveTrackAndNamesUndoAndRedo) {
  const TrackId s1 = scene.add_track(models::TrackKind::Sticker, "S1");
  const TrackId s2 = scene.add_track(models::TrackKind::Sticker, "S2");
  install();
  ASSERT_TRUE(engine.apply(Action::MoveTrack{s2, 0}).has_value());
  const auto moved = engine.project().timeline.order;
  EXPECT_EQ(moved, (std::vector<TrackId>{scene.audio, scene.video, s2, s1}));
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(engine.project().timeline.order, (std::vector<TrackId>{scene.audio, scene.video, s1, s2}));
  ASSERT_TRUE(engine.redo());
  EXPECT_EQ(engine.project().timeline.order, moved);

  ASSERT_TRUE(engine.apply(Action::SetTrackName{s1, ""}).has_value());  // names are not validated
  ASSERT_TRUE(engine.apply(Action::RenameProject{"cut"}).has_value());
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(engine.project().name, "scene");
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(track(s1).name, "S1");
}

}  // namespace
}  // namespace velmora::engine::testing
