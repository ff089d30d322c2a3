// The timeline snapshot and the wiring of the pure timeline callbacks: what QML receives.
#include <QColor>
#include <gtest/gtest.h>

#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/bridge/timeline_snapshot.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {
namespace {

TimelineClipRow clip_row(const char* id, int start, int length, const char* link = "") {
  TimelineClipRow c;
  c.id = QString::fromLatin1(id);
  c.link_id = QString::fromLatin1(link);
  c.start_tick = start;
  c.duration_ticks = length;
  return c;
}

TimelineTrackRow track_row(const char* id, int kind, const QList<TimelineClipRow>& clips) {
  TimelineTrackRow t;
  t.id = QString::fromLatin1(id);
  t.kind = kind;
  t.color = QColor(0x4A, 0x6F, 0xA5);
  for (const TimelineClipRow& c : clips) t.clips.append(QVariant::fromValue(c));
  return t;
}

// Two video lanes and an audio lane at 30 fps; v1 is linked to its audio a1.
TimelineSnapshot snapshot() {
  TimelineSnapshot header;
  header.rate_num = 30;
  header.rate_den = 1;
  TimelineMarkerRow marker;
  marker.tick = 45;
  return make_timeline_snapshot(header,
                                {track_row("3", 0, {clip_row("v1", 0, 30, "L"), clip_row("v2", 30, 60)}),
                                 track_row("2", 0, {clip_row("t1", 100, 20)}), track_row("1", 1, {clip_row("a1", 0, 30, "L")})},
                                {marker});
}

TEST(TimelineSnapshot, StartsAsAnEmptyTimelineAt24FpsOnABlack1080pCanvas) {
  const TimelineSnapshot s;
  EXPECT_EQ(s.rate_num, 24);
  EXPECT_EQ(s.rate_den, 1);
  EXPECT_EQ(s.canvas_width, 1920);
  EXPECT_EQ(s.canvas_height, 1080);
  EXPECT_EQ(s.canvas_background, QColor(0, 0, 0));
  EXPECT_TRUE(s.tracks.isEmpty());
  EXPECT_TRUE(geometry_of(s)->lanes.empty());
  EXPECT_EQ(geometry_of(s)->rate_num, 24);
}

TEST(TimelineSnapshot, RowsAndGeometryAreBuiltTogetherAndCompareByThatBuild) {
  const TimelineSnapshot s = snapshot();
  ASSERT_EQ(s.tracks.size(), 3);
  EXPECT_EQ(s.tracks[1].value<TimelineTrackRow>().id, QStringLiteral("2"));
  const auto view = geometry_of(s);
  ASSERT_EQ(view->lanes.size(), 3u);
  EXPECT_EQ(view->lanes[0].clips[1].id, "v2");
  EXPECT_EQ(view->lanes[0].clips[1].start, 30);
  EXPECT_EQ(view->lanes[2].kind, timeline::TrackKind::Audio);
  EXPECT_EQ(view->lanes[0].color, 0xFF4A6FA5u);
  EXPECT_EQ(view->markers, std::vector<timeline::Tick>{45});
  EXPECT_EQ(s, s);
  EXPECT_FALSE(s == snapshot());  // a new build is a new timeline, even with equal rows
  UiGlobals g;
  g.project_state().set_timeline(s);
  EXPECT_EQ(geometry_of(g.project_state().timeline()), view);
}

TEST(TimelineCallbacks, ReturnDefaultsUntilWiredThenTheGeometrysResults) {
  UiGlobals g;
  const TimelineSnapshot s = snapshot();
  EXPECT_TRUE(g.timeline_interaction().ruler_ticks(0, 800, 4, 30, 1).isEmpty());
  EXPECT_FALSE(g.timeline_geometry().clip_move_preview(s, "2", "t1", 5, 1, 0, 0, false).valid);
  wire_timeline_geometry(g);

  const QVariantList ticks = g.timeline_interaction().ruler_ticks(0, 800, 4, 30, 1);
  ASSERT_EQ(ticks.size(), 44);
  EXPECT_EQ(ticks[6].value<RulerTick>().label, QStringLiteral("00:01"));
  EXPECT_EQ(ticks[6].value<RulerTick>().x, 120.0);
  EXPECT_EQ(g.sequence_metrics().format_timecode(1800, 30000, 1001, true), QStringLiteral("00:01:00;02"));
  EXPECT_EQ(g.sequence_metrics().measure(s).end_tick, 120);

  const ClipMovePreview move = g.timeline_geometry().clip_move_preview(s, "2", "t1", -8, 1, 1000, 3, false);
  EXPECT_TRUE(move.valid);
  EXPECT_EQ(move.track_id, QStringLiteral("2"));
  EXPECT_EQ(move.start_tick, 90);  // snapped to v2's end
  EXPECT_TRUE(move.snapped);

  const TimelineSelection linked = g.timeline_geometry_aux().select_clip(s, "1", "a1", true);
  EXPECT_EQ(linked.ids, (QStringList{"v1", "a1"}));
  EXPECT_EQ(linked.track_id, QStringLiteral("1"));
  const TimelineSelection band = g.timeline_geometry_aux().selection_marquee(s, 20, 110, false, -0.5, 1.5);
  EXPECT_EQ(band.ids, (QStringList{"v1", "v2", "t1"}));
  const TimelineSelection pruned =
      g.timeline_geometry_aux().reconcile_selection(s, {"gone", "t1"}, QStringLiteral("gone"));
  EXPECT_EQ(pruned.ids, QStringList{"t1"});
  EXPECT_EQ(pruned.clip_id, QStringLiteral("t1"));

  const QVariantList spans = g.timeline_geometry().selection_spans(s, {"t1"});
  ASSERT_EQ(spans.size(), 1);
  EXPECT_EQ(spans[0].value<ClipSpanRow>().track_row, 1);
  EXPECT_EQ(spans[0].value<ClipSpanRow>().color, QColor(0x4A, 0x6F, 0xA5));
  const GroupMovePreview group = g.timeline_geometry().group_move_preview(s, {"v1", "v2"}, "3", "v2", 10, 0, 1000, 0);
  ASSERT_EQ(group.moves.size(), 2);
  EXPECT_EQ(group.moves[1].value<GroupMoveRow>().start_tick, 40);

  const TimelineLayout layout = g.timeline_geometry().view_layout(s, 2.0, 1, 8, 400, 200);
  EXPECT_EQ(layout.row_pitch, 68);
  EXPECT_EQ(layout.content_width, (120 + 150) * 2.0);
  EXPECT_EQ(layout.content_height, 4 * 60 + 3 * 8.0);
  EXPECT_EQ(layout.lowest_scroll_x, 400 - 540.0);
  EXPECT_TRUE(layout.can_scroll_horizontally);
  EXPECT_EQ(g.timeline_geometry().pointer_tick(301, -100, 4), 100);
  EXPECT_EQ(g.timeline_interaction().ruler_snap_threshold(2, true), 5);
}

}  // namespace
}  // namespace velmora::bridge
