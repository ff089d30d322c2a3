#include "velmora/timeline/selection.hpp"

#include <gtest/gtest.h>

#include "velmora/timeline/clip_filters.hpp"
#include "view_fixture.hpp"

namespace velmora::timeline {
namespace {

using testing::clip;
using testing::lane;
using testing::LaneFlags;
using testing::view;

// Row 0 video: a (linked to a2), b, c; row 1 audio: a2, d; row 2 locked video: e.
TimelineView fixture() {
  return view({lane("v", TrackKind::Video, {clip("a", 0, 10, "L1"), clip("b", 20, 10), clip("c", 40, 10)}),
               lane("m", TrackKind::Audio, {clip("a2", 0, 10, "L1"), clip("d", 20, 10)}),
               lane("x", TrackKind::Video, {clip("e", 0, 50)}, LaneFlags{.locked = true})});
}

TEST(SelectClip, FollowsLinksInTimelineOrderOnlyWhenAsked) {
  const TimelineView v = fixture();
  EXPECT_EQ(select_clip(v, "m", "a2", true), (Selection{"a2", "m", {"a", "a2"}}));
  EXPECT_EQ(select_clip(v, "m", "a2", false), (Selection{"a2", "m", {"a2"}}));
  EXPECT_EQ(select_clip(v, "v", "zz", true), (Selection{"zz", "v", {"zz"}}));  // the id alone, found or not
}

TEST(ToggleClip, AddsAppendsRemovesAndPromotesThePrimary) {
  const TimelineView v = fixture();
  struct Case {
    const char* name;
    Ids ids;
    std::string_view track, clip;
    bool links;
    Selection out;
  };
  const Case cases[] = {
      {"off the primary: the first left in timeline order", {"b", "c", "d"}, "v", "b", true, {"c", "v", {"c", "d"}}},
      {"off the last one", {"b"}, "v", "b", true, {"", "", {}}},
      {"on: appended and primary", {"b"}, "m", "d", true, {"d", "m", {"b", "d"}}},
      {"on with its partner", {"b"}, "v", "a", true, {"a", "v", {"b", "a", "a2"}}},
      {"off with its partner", {"a", "a2", "b"}, "m", "a2", true, {"b", "v", {"b"}}},
      {"off alone without links", {"a", "a2", "b"}, "m", "a2", false, {"a", "v", {"a", "b"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(toggle_clip(v, c.ids, c.track, c.clip, c.links), c.out) << c.name;
}

TEST(Marquee, RowsTicksLocksAndLinks) {
  const TimelineView v = fixture();
  struct Case {
    const char* name;
    Tick low, high;
    bool links;
    float row_low, row_high;
    Selection out;
  };
  const Case cases[] = {
      {"one lane, partners follow", 0, 100, true, -0.5f, 0.5f, {"a", "v", {"a", "a2", "b", "c"}}},
      {"one lane, no links", 0, 100, false, -0.5f, 0.5f, {"a", "v", {"a", "b", "c"}}},
      {"across two lanes in timeline order", 15, 45, false, 0.2f, 1.2f, {"b", "v", {"b", "c", "d"}}},
      {"a clip ending at the low tick is not touched", 10, 25, false, -0.5f, 1.5f, {"b", "v", {"b", "d"}}},
      {"a locked lane is never selected", 0, 100, false, 2.2f, 2.8f, {"", "", {}}},
      {"the band above the first lane selects nothing", 0, 100, false, -1.0f, -0.2f, {"", "", {}}},
      {"rows 1 to 2 meet lane 1 only: the bands are crossed strictly", 0, 100, false, 1.0f, 2.0f, {"a2", "m", {"a2", "d"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(selection_marquee(v, c.low, c.high, c.links, c.row_low, c.row_high), c.out) << c.name;
  }
}

TEST(Prune, DropsGoneIdsAndPromotesTheFirstSurvivor) {
  TimelineView v = fixture();
  v.lanes[0].clips.erase(v.lanes[0].clips.begin() + 1);  // b deleted
  EXPECT_EQ(selection_prune(v, {"d", "b", "c"}, "b"), (Selection{"c", "v", {"d", "c"}}));
  EXPECT_EQ(selection_prune(v, {"d", "c"}, "d"), (Selection{"d", "m", {"d", "c"}}));
  EXPECT_EQ(selection_prune(v, {"b"}, "b"), (Selection{"", "", {}}));
}

TEST(SelectionQuestions, SpansContainsAndLinks) {
  const TimelineView v = fixture();
  const std::vector<ClipSpanRow> spans = selection_spans(v, {"a2", "c"});
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0], (ClipSpanRow{v.lanes[0].color, 10, 0, 40}));
  EXPECT_EQ(spans[1], (ClipSpanRow{v.lanes[1].color, 10, 1, 0}));
  EXPECT_TRUE(selection_contains({"a", "b"}, "b"));
  EXPECT_FALSE(selection_contains({"12"}, "012"));
  EXPECT_TRUE(selection_has_linked_clip(v, {"b", "a2"}));
  EXPECT_FALSE(selection_has_linked_clip(v, {"b", "c"}));
  // After an unlink each former member is alone in a group of its own: no link left.
  const TimelineView parted = view({lane("v", TrackKind::Video, {clip("a", 0, 10, "L7")}),
                                    lane("m", TrackKind::Audio, {clip("a2", 0, 10, "L8")})});
  EXPECT_FALSE(selection_has_linked_clip(parted, {"a", "a2"}));
}

TEST(ClipFilters, IdsAndRectangles) {
  const TimelineView v = fixture();
  const std::vector<ClipRef> refs = collect_clip_refs(v);
  EXPECT_EQ(ids_without({"a", "b", "c"}, {"b"}), (Ids{"a", "c"}));
  EXPECT_EQ(ids_present_in_entries({"c", "zz", "c"}, refs), (Ids{"c", "c"}));
  EXPECT_EQ(entries_with_link(refs, "L1").size(), 2u);
  // Lane 2 is hit by rows 1.5 to 2.1 only when it is not locked; rows 3 to 4 never.
  TimelineView unlocked = v;
  unlocked.lanes[2].locked = false;
  const std::vector<ClipRef> unlocked_refs = collect_clip_refs(unlocked);
  EXPECT_EQ(entries_in_rectangle(unlocked_refs, 2.1f, 1.5f, 100, 0).size(), 1u + 2u);  // lanes 1 and 2
  EXPECT_EQ(entries_in_rectangle(unlocked_refs, 4.0f, 3.0f, 100, 0).size(), 0u);
  EXPECT_EQ(entries_in_rectangle(refs, 2.1f, 1.5f, 100, 0).size(), 2u);
}

TEST(GroupMove, ClampsSnapsKeepsMixedSelectionsOnTheirLanesAndTriesPlacementsInOrder) {
  const TimelineView plain = view({lane("v", TrackKind::Video, {clip("p", 40, 10), clip("q", 60, 10)})});
  const GroupMovePreview back = group_move_preview(plain, {"p", "q"}, "v", "q", -100, 0, 1000, 0);
  EXPECT_TRUE(back.valid);
  EXPECT_EQ(back.delta, -40);  // the earliest clip stops at tick 0
  EXPECT_EQ(back.moves, (std::vector<GroupMoveRow>{{"p", "v", 0}, {"q", "v", 20}}));

  const TimelineView v = fixture();
  const GroupMovePreview mixed = group_move_preview(v, {"b", "d"}, "v", "b", 5, 2, 1000, 0);
  EXPECT_TRUE(mixed.valid);
  EXPECT_EQ(mixed.row_delta, 0);
  EXPECT_EQ(mixed.delta, 5);
  EXPECT_FALSE(mixed.unchanged);

  // k moves onto row 1, where the snapped and the unsnapped places both hit h; the snapped place
  // on its own lane is the first that fits.
  const TimelineView rows = view({lane("0", TrackKind::Video, {clip("g", 0, 10)}),
                                  lane("1", TrackKind::Video, {clip("h", 30, 10)}),
                                  lane("2", TrackKind::Video, {clip("k", 100, 10)})});
  const GroupMovePreview order = group_move_preview(rows, {"k"}, "2", "k", -68, 1, 1000, 5);
  EXPECT_TRUE(order.valid);
  EXPECT_EQ(order.delta, -70);
  EXPECT_EQ(order.row_delta, 0);
  EXPECT_TRUE(order.snapped);
  EXPECT_EQ(order.guide_tick, 30);
  EXPECT_EQ(order.spans, (std::vector<ClipSpanRow>{{rows.lanes[2].color, 10, 2, 30}}));
  // Onto row 1 when it fits there.
  const GroupMovePreview up = group_move_preview(rows, {"k"}, "2", "k", -50, 1, 1000, 0);
  EXPECT_EQ(up.row_delta, -1);
  EXPECT_EQ(up.moves, (std::vector<GroupMoveRow>{{"k", "1", 50}}));

  EXPECT_EQ(group_move_preview(v, {"b"}, "v", "c", 5, 0, 1000, 0), GroupMovePreview{});  // anchor not selected
  EXPECT_EQ(group_move_preview(v, {}, "v", "b", 5, 0, 1000, 0), GroupMovePreview{});
  EXPECT_TRUE(group_move_preview(v, {"b"}, "v", "b", 0, 0, 1000, 0).unchanged);
}

}  // namespace
}  // namespace velmora::timeline
