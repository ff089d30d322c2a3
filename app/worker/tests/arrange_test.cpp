// Arranging clips: moves, trims, the clipboard and the clip-set commands, each one undo step.

#include <gtest/gtest.h>

#include "edit_helpers.hpp"
#include "fixture.hpp"

namespace velmora::worker::testing {
namespace {

using core::LogLevel;

std::vector<std::int64_t> starts(Scene& scene, TrackId track) {
  std::vector<std::int64_t> out;
  for (const models::Clip* c : models::track_clips_sorted(*scene.track(track))) out.push_back(c->timeline.start.value);
  return out;
}

TEST(MoveClip, InsertMoveOnOneTrack) {
  Harness h;
  Scene scene(h);
  const ClipId a = scene.clip(scene.main, 100, 40);
  const ClipId b = scene.clip(scene.main, 140, 60);
  const ClipId c = scene.clip(scene.main, 200, 60);
  scene.settle();
  scene.send(PreviewCommand{cmd::MoveClip{id_text(a.value), id_text(scene.main.value), 160, 0, true}});
  EXPECT_EQ(scene.start_of(b), 100);
  EXPECT_EQ(scene.start_of(a), 160);
  EXPECT_EQ(scene.start_of(c), 200);
  EXPECT_EQ(scene.engine().history().undo_len(), 1u);
}

TEST(MoveClip, OffTheMainTrackClosesItsGapAndDropsAnEmptiedTrack) {
  Harness h;
  Scene scene(h);
  const ClipId a = scene.clip(scene.main, 0, 30);
  const ClipId b = scene.clip(scene.main, 30, 30);
  const TrackId spare = scene.add_track(models::TrackKind::Video, "V2");
  const ClipId lone = scene.clip(spare, 0, 10);
  scene.settle();
  // An empty target makes a new track of the clip's kind; the magnet closes the main gap.
  scene.send(PreviewCommand{cmd::MoveClip{id_text(a.value), "", 500, 0, false}});
  EXPECT_EQ(scene.start_of(b), 0);
  EXPECT_EQ(scene.start_of(a), 500);
  // Moving the lone clip onto the main track removes its emptied track in the same step.
  scene.send(PreviewCommand{cmd::MoveClip{id_text(lone.value), id_text(scene.main.value), 100, 0, false}});
  EXPECT_EQ(scene.track(spare), nullptr);
  scene.send(PreviewCommand{cmd::Undo{}});
  EXPECT_NE(scene.track(spare), nullptr);
  EXPECT_EQ(scene.start_of(lone), 0);
  // Magnet off: other clips of the main track stay.
  scene.send(PreviewCommand{cmd::ToggleMainTrackMagnet{false}});
  scene.send(PreviewCommand{cmd::MoveClip{id_text(b.value), id_text(spare.value), 300, 0, false}});
  EXPECT_EQ(scene.start_of(b), 300);
}

TEST(TrimClip, RippleAndLinkage) {
  Harness h;
  Scene scene(h);
  const ClipId a = scene.clip(scene.main, 0, 60);
  const ClipId b = scene.clip(scene.main, 60, 60);
  const ClipId sound = scene.clip(scene.audio, 0, 60);
  scene.link({a, sound});
  scene.settle();
  // Tail cut of 15 on the main track with the magnet: later clips follow; the linked audio too.
  scene.send(PreviewCommand{cmd::TrimClip{id_text(a.value), 0, 45}});
  EXPECT_EQ(scene.length_of(a), 45);
  EXPECT_EQ(scene.start_of(b), 45);
  EXPECT_EQ(scene.length_of(sound), 45);
  EXPECT_EQ(scene.engine().history().undo_len(), 1u);
  scene.send(PreviewCommand{cmd::Undo{}});
  EXPECT_EQ(scene.start_of(b), 60);
  EXPECT_EQ(scene.length_of(sound), 60);
}

TEST(Clipboard, CopyPasteKeepsTheBlockShape) {
  Harness h;
  Scene scene(h);
  const TrackId v2 = scene.add_track(models::TrackKind::Video, "V2");
  const ClipId a = scene.clip(v2, 10, 10);
  const ClipId b = scene.clip(v2, 40, 5);
  scene.settle();
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::PasteClips{0}});
  EXPECT_TRUE(log.contains(LogLevel::Info, "paste ignored: clipboard empty"));
  scene.send(PreviewCommand{cmd::CopyClips{{id_text(b.value), "junk", id_text(a.value)}}});
  EXPECT_EQ(logged_field(log, "copied clips to clipboard", "count"), "2");
  scene.send(PreviewCommand{cmd::PasteClips{100}});
  EXPECT_EQ(starts(scene, v2), (std::vector<std::int64_t>{10, 40, 100, 130}));
  // Over occupied ground the whole block moves right to the first place it fits.
  scene.send(PreviewCommand{cmd::PasteClips{95}});
  EXPECT_EQ(starts(scene, v2), (std::vector<std::int64_t>{10, 40, 100, 110, 130, 140}));  // shifted by 15
  EXPECT_EQ(scene.engine().history().undo_len(), 2u);
  // A copy whose track is gone lands on a new track of the same kind.
  scene.send(PreviewCommand{cmd::DeleteClips{{id_text(a.value), id_text(b.value)}}});
  scene.send(PreviewCommand{cmd::CopyClips{{"nothing"}}});  // yields no block: the clipboard stays
  scene.send(PreviewCommand{cmd::RemoveTrack{id_text(v2.value)}});
  scene.send(PreviewCommand{cmd::PasteClips{-5}});
  bool found = false;
  for (const auto& [id, t] : scene.project().timeline.tracks) {
    if (t.kind == models::TrackKind::Video && !t.main && t.clips.size() == 2) found = true;
  }
  EXPECT_TRUE(found);
}

TEST(Clipboard, LinkedCopiesLinkToEachOtherAndDuplicateFindsAGap) {
  Harness h;
  Scene scene(h);
  const ClipId v = scene.clip(scene.main, 0, 30);
  const ClipId s = scene.clip(scene.audio, 0, 30);
  scene.link({v, s});
  const TrackId v2 = scene.add_track(models::TrackKind::Video, "V2");
  const ClipId first = scene.clip(v2, 0, 20);
  scene.clip(v2, 20, 10);
  scene.settle();
  scene.send(PreviewCommand{cmd::DuplicateClip{{id_text(v.value), id_text(s.value)}}});
  std::vector<const models::Clip*> copies;
  for (const auto* track : {scene.track(scene.main), scene.track(scene.audio)}) {
    for (const models::Clip* c : models::track_clips_sorted(*track)) {
      if (c->timeline.start.value == 30) copies.push_back(c);
    }
  }
  ASSERT_EQ(copies.size(), 2u);
  ASSERT_TRUE(copies[0]->link.has_value());
  EXPECT_EQ(copies[0]->link, copies[1]->link);
  EXPECT_NE(copies[0]->link, scene.clip_of(v).link);
  // One clip, no magnet on its track: after the clip that follows it.
  scene.send(PreviewCommand{cmd::DuplicateClip{{id_text(first.value)}}});
  EXPECT_EQ(starts(scene, v2), (std::vector<std::int64_t>{0, 20, 30}));
}

TEST(ClipSet, GroupMoveChecksEveryItemFirst) {
  Harness h;
  Scene scene(h);
  const ClipId a = scene.clip(scene.main, 0, 30);
  const ClipId b = scene.clip(scene.main, 30, 30);
  scene.settle();
  const std::string main = id_text(scene.main.value);
  scene.send(PreviewCommand{cmd::MoveClipGroup{{{id_text(a.value), main, 30}, {id_text(b.value), main, 0}}}});
  EXPECT_EQ(scene.start_of(a), 30);  // swapped: parking frees both places first
  EXPECT_EQ(scene.start_of(b), 0);
  core::LogCapture log;
  const auto revision = scene.engine().revision();
  scene.send(PreviewCommand{cmd::MoveClipGroup{{{id_text(a.value), main, 100}, {id_text(b.value), main, 200}, {"424242", main, 0}}}});
  EXPECT_TRUE(log.contains(LogLevel::Error, "group move ignored: clip not on the timeline"));
  EXPECT_EQ(scene.engine().revision(), revision);
}

TEST(ClipSet, SplitLinkedDeleteWithMagnetAndPack) {
  Harness h;
  Scene scene(h);
  const ClipId v = scene.clip(scene.main, 0, 60);
  const ClipId s = scene.clip(scene.audio, 0, 40);
  scene.link({v, s});
  scene.settle();
  // The tick lies at the end of the shorter audio: only the video splits.
  scene.send(PreviewCommand{cmd::SplitClip{id_text(v.value), 40}});
  EXPECT_EQ(scene.length_of(s), 40);
  EXPECT_EQ(scene.length_of(v), 40);
  scene.send(PreviewCommand{cmd::Undo{}});
  scene.send(PreviewCommand{cmd::SplitClip{id_text(v.value), 20}});
  const auto tails = models::track_clips_sorted(*scene.track(scene.audio));
  ASSERT_EQ(tails.size(), 2u);
  const auto vtails = models::track_clips_sorted(*scene.track(scene.main));
  EXPECT_EQ(vtails[1]->link, tails[1]->link);  // the right halves form a new group
  EXPECT_EQ(vtails[0]->link, tails[0]->link);
  EXPECT_NE(vtails[0]->link, vtails[1]->link);

  Scene packed(h);
  const ClipId p1 = packed.clip(packed.main, 0, 10);
  const ClipId p2 = packed.clip(packed.main, 10, 10);
  const ClipId p3 = packed.clip(packed.main, 20, 10);
  packed.settle();
  packed.send(PreviewCommand{cmd::DeleteClips{{id_text(p1.value), id_text(p2.value)}}});
  EXPECT_EQ(packed.start_of(p3), 0);
  EXPECT_EQ(packed.engine().history().undo_len(), 1u);
  packed.send(PreviewCommand{cmd::ToggleMainTrackMagnet{false}});
  packed.send(PreviewCommand{cmd::MoveClip{id_text(p3.value), id_text(packed.main.value), 5, 0, false}});
  const ClipId p4 = packed.clip(packed.main, 20, 5);
  packed.send(PreviewCommand{cmd::ToggleMainTrackMagnet{true}});  // closes the gaps
  EXPECT_EQ(packed.start_of(p3), 0);
  EXPECT_EQ(packed.start_of(p4), 10);
}

TEST(ClipSet, UnlinkWholeGroupsAndUndoWithNothingToUndo) {
  Harness h;
  Scene scene(h);
  const ClipId a = scene.clip(scene.main, 0, 10);
  const ClipId b = scene.clip(scene.audio, 0, 10);
  const ClipId c = scene.clip(scene.main, 10, 10);
  scene.link({a, b, c});
  scene.settle();
  scene.send(PreviewCommand{cmd::UnlinkClips{{id_text(b.value)}}});
  EXPECT_NE(scene.clip_of(a).link, scene.clip_of(b).link);
  EXPECT_NE(scene.clip_of(a).link, scene.clip_of(c).link);
  scene.send(PreviewCommand{cmd::Undo{}});
  scene.send(PreviewCommand{cmd::Undo{}});
  core::LogCapture log;
  const auto published = h.ui->projections.size();
  scene.send(PreviewCommand{cmd::Undo{}});
  EXPECT_EQ(logged_field(log, "history step", "stepped"), "false");
  EXPECT_EQ(h.ui->projections.size(), published + 1);
}

TEST(EditHelpers, TrackNamesPositionsAndBlockShift) {
  Harness h;
  Scene scene(h);  // order: A1, Main
  auto made = add_track_of_kind(scene.engine(), models::TrackKind::Audio, 0);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(scene.track(made.value())->name, "A2");
  const TrackId lane = scene.add_track(models::TrackKind::Video, "V2");
  scene.clip(lane, 90, 40);
  scene.clip(lane, 140, 60);
  const MediaId twenty = scene.add_media(640, 480, false, 20);
  const auto source = core::TimeRange{core::RationalTime{0, {30, 1}}, core::RationalTime{20, {30, 1}}};
  auto placed = place_clip_block(scene.engine(), {BlockItem{lane, 100, models::ClipSource::Media{twenty, source}, 20, std::nullopt}});
  ASSERT_TRUE(placed.has_value()) << placed.error();
  EXPECT_EQ(starts(scene, lane), (std::vector<std::int64_t>{90, 140, 200}));  // shift 30 overlaps; 100 fits
  EXPECT_EQ(linked_clip_set(scene.project(), ClipId{987654}), (std::vector<ClipId>{ClipId{987654}}));
}

}  // namespace
}  // namespace velmora::worker::testing
