#include "velmora/timeline/snap.hpp"

#include <gtest/gtest.h>

#include "view_fixture.hpp"

namespace velmora::timeline {
namespace {

using testing::clip;
using testing::lane;
using testing::LaneFlags;
using testing::view;
using testing::with_room;

TEST(SnapSpan, EdgesMarkersAndThePlayheadWithAndWithoutSnapping) {
  // Lane 1: a [100, 200) linked to c; lane 2: b [300, 350) with a beat at 330; c [100, 200) on lane 3.
  ClipSpan b = clip("b", 300, 50);
  b.beats = {330};
  const TimelineView v = view({lane("1", TrackKind::Video, {clip("a", 100, 100, "L")}),
                               lane("2", TrackKind::Video, {b}), lane("3", TrackKind::Audio, {clip("c", 100, 100, "L")})},
                              {500});
  struct Case {
    const char* name;
    std::string_view track, clip;
    Tick start, length;
    std::int32_t threshold;
    Tick playhead;
    SnapOutcome out;
  };
  const Case cases[] = {
      {"threshold 0 never snaps", "", "", 203, 10, 0, 0, {203, 203, false}},
      {"start edge to a clip end", "", "", 203, 10, 5, 1000, {200, 200, true}},
      {"too far", "", "", 206, 10, 5, 1000, {206, 206, false}},
      {"a short span snaps only its start", "", "", 492, 10, 6, 1000, {492, 492, false}},
      {"a long enough span snaps its end", "", "", 486, 12, 6, 1000, {500, 488, true}},
      {"tick 0", "", "", 3, 50, 5, 1000, {0, 0, true}},
      {"a beat", "", "", 332, 10, 5, 1000, {330, 330, true}},
      {"the playhead beats an equally near marker", "", "", 497, 10, 3, 494, {494, 494, true}},
      {"the marker when it is nearer", "", "", 499, 10, 3, 495, {500, 500, true}},
      {"a clip is no target of its own, nor are its beats", "2", "b", 302, 10, 5, 1000, {302, 302, false}},
      {"but its linked partner is", "1", "a", 103, 100, 5, 1000, {100, 100, true}},
      {"a long clip's end may snap to 0 before the start", "", "", -98, 100, 5, 1000, {0, -100, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(snap_span(v, c.track, c.clip, c.start, c.length, c.threshold, c.playhead), c.out) << c.name;
  }
}

TEST(SnapSpan, OwnClipOnItsOwnLaneOnlyIsExcluded) {
  // The same id on another lane is a target (ids are only unique per lane in this fixture).
  const TimelineView v = view({lane("1", TrackKind::Video, {clip("x", 100, 10)}), lane("2", TrackKind::Video, {clip("x", 50, 10)})});
  EXPECT_EQ(snap_span(v, "1", "x", 62, 10, 3, 1000), (SnapOutcome{60, 60, true}));
}

TEST(LaneRange, FreeWhenNoOtherClipOverlapsTheHalfOpenSpan) {
  const Lane l = lane("1", TrackKind::Video, {clip("a", 0, 10), clip("b", 20, 10)});
  EXPECT_TRUE(lane_range_is_free(l, 10, 10, std::nullopt));  // exactly between
  EXPECT_FALSE(lane_range_is_free(l, 9, 2, std::nullopt));
  EXPECT_TRUE(lane_range_is_free(l, 5, 10, "a"));
  EXPECT_TRUE(lane_range_is_free(lane("2", TrackKind::Video, {}), 0, 100, std::nullopt));
}

TEST(TrimContext, NeighboursAndRooms) {
  const TimelineView v =
      view({lane("1", TrackKind::Video, {clip("a", 0, 10), with_room(clip("b", 20, 10), -5, 7), clip("c", 40, 10)})});
  EXPECT_EQ(trim_context(v, "1", "b"), (TrimContext{20, 10, 0, 7, 10, 40}));
  EXPECT_EQ(trim_context(v, "1", "a")->prev_end, 0);
  EXPECT_EQ(trim_context(v, "1", "c")->next_start, kNoNextStart);
  EXPECT_FALSE(trim_context(v, "2", "b"));
  EXPECT_FALSE(trim_context(v, "1", "z"));
}

TEST(MagneticInsertion, ClosesGapsAndKnowsTheClipsOwnSlot) {
  const Lane main_lane = lane("m", TrackKind::Video, {clip("a", 0, 10), clip("b", 10, 10), clip("c", 20, 10)});
  struct Case {
    const char* name;
    std::optional<std::string_view> dragged;
    Tick proposed;
    MagneticInsertion out;
  };
  const Case cases[] = {
      {"first past the second's midpoint", "a", 16, {20, 10, false}},
      {"second back into its own slot", "b", 12, {10, 10, true}},
      {"a new item before everything", std::nullopt, 2, {0, 0, false}},
      {"a new item past the end", std::nullopt, 40, {30, 30, false}},
      {"the last clip to the front", "c", 0, {0, 0, false}},
      {"the first clip to the end", "a", 99, {30, 20, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(magnetic_insertion(main_lane, c.dragged, c.proposed), c.out) << c.name;
  const Lane alone = lane("m", TrackKind::Video, {clip("a", 5, 10)});
  EXPECT_EQ(magnetic_insertion(alone, "a", 50), (MagneticInsertion{5, 0, true}));
  EXPECT_EQ(magnetic_insertion(lane("m", TrackKind::Video, {}), std::nullopt, 50), (MagneticInsertion{0, 0, false}));
}

// Lanes: 0 main video [a 0-10, b 10-20, c 20-30], 1 video [d 100-110], 2 locked video, 3 audio [e 0-50].
TimelineView move_fixture() {
  return view({lane("0", TrackKind::Video, {clip("a", 0, 10), clip("b", 10, 10), clip("c", 20, 10)}, LaneFlags{.main = true}),
               lane("1", TrackKind::Video, {clip("d", 100, 10)}), lane("2", TrackKind::Video, {}, LaneFlags{.locked = true}),
               lane("3", TrackKind::Audio, {clip("e", 0, 50)})});
}

TEST(ClipMove, PlacesSnapsInsertsOrRefuses) {
  const TimelineView v = move_fixture();
  struct Case {
    const char* name;
    std::string_view track, clip;
    Tick delta;
    std::int32_t row, threshold;
    bool magnet;
    ClipMovePreview out;
  };
  const Case cases[] = {
      {"threshold 0 lands on start + delta", "1", "d", 7, 1, 0, true, {"1", 0, 10, 107, 107, 1, false, false, false, false, true}},
      {"never before tick 0", "1", "d", -500, 1, 0, true, {"1", 0, 10, 0, 0, 1, false, false, false, false, true}},
      {"snaps to tick 0 on another lane row", "1", "d", -97, 1, 5, true, {"1", 0, 10, 0, 0, 1, true, false, false, false, true}},
      {"no move at all is unchanged", "1", "d", 0, 1, 0, true, {"1", 0, 10, 100, 100, 1, false, false, false, true, true}},
      {"onto the magnetic main lane inserts", "1", "d", -85, 0, 0, true, {"0", 20, 10, 20, 0, 0, false, true, false, false, true}},
      {"main lane with the magnet off snaps and places", "1", "d", -70, 0, 0, false, {"0", 0, 10, 30, 30, 0, false, false, false, false, true}},
      {"a main-lane clip back into its slot", "0", "b", 2, 0, 0, true, {"0", 10, 10, 10, 0, 0, false, true, false, true, true}},
      {"a locked lane refuses", "1", "d", 0, 2, 0, true, {"", 0, 10, 100, 100, 2, false, false, true, false, true}},
      {"a lane of another kind refuses", "1", "d", 0, 3, 0, true, {"", 0, 10, 100, 100, 3, false, false, true, false, true}},
      {"a row past the last lane refuses, clamped to the count", "1", "d", 0, 9, 0, true, {"", 0, 10, 100, 100, 4, false, false, true, false, true}},
      {"a row above the first lane refuses, clamped to 0", "1", "d", 0, -3, 0, true, {"", 0, 10, 100, 100, 0, false, false, true, false, true}},
      {"a missing clip", "1", "zz", 0, 1, 0, true, {"", 0, 0, 0, 0, 0, false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clip_move_preview(v, c.track, c.clip, c.delta, c.row, 1000, c.threshold, c.magnet), c.out) << c.name;
  }
}

TEST(ClipMove, FallsBackToTheUnsnappedPlaceWhenTheSnapOverlaps) {
  // d is 10 long, shorter than twice the threshold 6, so only its start snaps: proposed at 69 it
  // snaps to the playhead at 72, where it would overlap n [80, 90); the unsnapped 69 is free.
  const TimelineView v = view({lane("1", TrackKind::Video, {clip("n", 80, 10), clip("d", 200, 10)}),
                               lane("2", TrackKind::Video, {clip("e", 0, 60)})});
  const ClipMovePreview p = clip_move_preview(v, "1", "d", -131, 0, 72, 6, false);
  EXPECT_EQ(p, (ClipMovePreview{"1", 0, 10, 69, 0, 0, false, false, false, false, true}));
  // With the unsnapped place taken too the move is refused where the snap put it.
  const ClipMovePreview refused = clip_move_preview(v, "1", "d", -129, 0, 72, 6, false);
  EXPECT_EQ(refused, (ClipMovePreview{"", 0, 10, 72, 72, 0, true, false, true, false, true}));
}

TEST(ClipTrim, EdgesStopAtLimitsNeighboursAndPartners) {
  const TimelineView v = view({
      lane("0", TrackKind::Video, {clip("a", 0, 10), with_room(clip("b", 20, 10), 100, 100), clip("c", 40, 10)},
           LaneFlags{.main = true}),
      lane("1", TrackKind::Video, {with_room(clip("s", 0, 50), 100, 100), with_room(clip("t", 60, 10), 3, 100)}),
      lane("2", TrackKind::Audio, {with_room(clip("u", 60, 10, "L"), 2, 100)}),
      lane("3", TrackKind::Video, {with_room(clip("v", 60, 10, "L"), 50, 100)}),
  });
  struct Case {
    const char* name;
    std::string_view track, clip;
    bool from_start;
    Tick delta;
    std::int32_t threshold;
    bool links, magnet;
    Tick start, length;
    bool snapped;
  };
  const Case cases[] = {
      {"left edge of a clip at 0 stays at 0", "1", "s", true, -30, 0, false, false, 0, 50, false},
      {"left edge keeps one tick", "1", "s", true, 80, 0, false, false, 49, 1, false},
      {"left edge stops at the neighbour's end", "1", "t", true, -30, 0, false, false, 57, 13, false},
      {"right edge stops at the next clip with the magnet off", "0", "b", false, 40, 0, false, false, 20, 20, false},
      {"on the main lane with the magnet on only the tail room", "0", "b", false, 40, 0, false, true, 20, 50, false},
      {"right edge snaps to the next clip's start", "1", "s", false, 8, 5, false, false, 0, 60, true},
      {"left edge snaps to the playhead", "1", "t", true, 1, 5, false, false, 61, 9, true},
      {"the partner's head room binds both", "3", "v", true, -10, 0, true, false, 58, 12, false},
      {"without links only the clip's own room", "3", "v", true, -10, 0, false, false, 50, 20, false},
  };
  for (const Case& c : cases) {
    const ClipTrimPreview p = clip_trim_preview(v, c.track, c.clip, c.from_start, c.delta, 61, c.threshold, c.links, c.magnet);
    EXPECT_TRUE(p.valid) << c.name;
    EXPECT_EQ(p.start_tick, c.start) << c.name;
    EXPECT_EQ(p.length, c.length) << c.name;
    EXPECT_EQ(p.snapped, c.snapped) << c.name;
  }
  const ClipTrimPreview linked = clip_trim_preview(v, "3", "v", true, -10, 61, 0, true, false);
  ASSERT_EQ(linked.linked.size(), 1u);
  EXPECT_EQ(linked.linked[0], (ClipSpanRow{v.lanes[2].color, 12, 2, 58}));
  const ClipTrimPreview missing = clip_trim_preview(v, "1", "zz", true, 5, 0, 0, false, false);
  EXPECT_FALSE(missing.valid);
  EXPECT_TRUE(missing.unchanged);
  EXPECT_TRUE(clip_trim_preview(v, "1", "s", false, 0, 61, 0, false, false).unchanged);
}

TEST(LibraryDrop, LanesMagnetAndTheEmptyMainFallback) {
  const TimelineView v = view({lane("0", TrackKind::Video, {clip("a", 0, 10), clip("b", 10, 10)}, LaneFlags{.main = true}),
                               lane("1", TrackKind::Audio, {clip("e", 0, 40)}),
                               lane("2", TrackKind::Video, {}, LaneFlags{.locked = true})});
  const LibraryDropPreview audio = library_drop_preview(v, 1, 30, 42, 1, 1000, 5, true);
  EXPECT_EQ(audio, (LibraryDropPreview{"1", 0, 40, 40, 1, true, false}));
  const LibraryDropPreview magnet = library_drop_preview(v, 0, 30, 12, 0, 1000, 5, true);
  EXPECT_EQ(magnet, (LibraryDropPreview{"0", 10, 10, 0, 0, false, true}));
  const LibraryDropPreview locked = library_drop_preview(v, 0, 30, 300, 2, 1000, 5, true);
  EXPECT_EQ(locked, (LibraryDropPreview{"", 0, 300, 0, 2, false, false}));  // the main lane is not empty
  const LibraryDropPreview wrong_kind = library_drop_preview(v, 1, 30, 300, 0, 1000, 0, true);
  EXPECT_EQ(wrong_kind.track_id, "");
  EXPECT_EQ(wrong_kind.track_row, 0);
  // With an empty, unlocked main lane a video item dropped on a locked lane goes there.
  TimelineView empty_main = v;
  empty_main.lanes[0].clips.clear();
  const LibraryDropPreview fallback = library_drop_preview(empty_main, 0, 30, 300, 2, 1000, 5, false);
  EXPECT_EQ(fallback, (LibraryDropPreview{"0", 0, 300, 0, 0, false, false}));
  const LibraryDropPreview fallback_magnet = library_drop_preview(empty_main, 0, 30, 300, 2, 1000, 5, true);
  EXPECT_EQ(fallback_magnet, (LibraryDropPreview{"0", 0, 0, 0, 0, false, true}));
  // A long item whose end snaps to 0 would start before 0: held at 0, not snapped.
  const LibraryDropPreview before_zero = library_drop_preview(v, 1, 100, -97, 1, 1000, 5, false);
  EXPECT_EQ(before_zero.start_tick, 0);
  EXPECT_FALSE(before_zero.snapped);
}

}  // namespace
}  // namespace velmora::timeline
