#include "velmora/bridge/playback_clock_wiring.hpp"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {
namespace {

TEST(PlaybackClockWiring, TicksFollowTheWallClock) {
  UiGlobals g;
  wire_playback_clock(g);
  EXPECT_EQ(g.playback_clock().compute_tick(10, 500, 1500, 24, 1, 1, 1), 34);
  EXPECT_EQ(g.playback_clock().compute_tick(0, 0, 1000, 30, 1, -2, 1), -60);
}

TEST(PlaybackClockWiring, TheEndOfTheRangeStopsPlaybackOnALaterTurn) {
  UiGlobals g;
  wire_playback_clock(g);
  g.timeline_state().set_playing(true);
  Q_EMIT g.playback_clock().finished();
  // The playback step that raised it still sees playback running.
  EXPECT_TRUE(g.timeline_state().playing());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !g.timeline_state().playing(); }, 1000));
}

TEST(PlaybackClockWiring, PlaybackRunsAndEndsThroughTheTimelineActions) {
  UiGlobals g;
  wire_playback_clock(g);
  g.sequence_metrics().measure_handler.install([](const TimelineSnapshot&) { return SequenceMeasure{}; });
  // No measure: an empty sequence plays nothing.
  g.timeline_actions().play();
  EXPECT_FALSE(g.timeline_state().playing());
  g.sequence_metrics().measure_handler.install([](const TimelineSnapshot&) {
    SequenceMeasure m;
    m.rate_num = 1000;  // a tick per millisecond, so a few steps reach the end
    m.rate_den = 1;
    m.end_tick = 40;
    return m;
  });
  TimelineSnapshot timeline;
  timeline.rate_num = 1000;
  timeline.rate_den = 1;
  g.project_state().set_timeline(timeline);
  g.timeline_actions().play();
  ASSERT_TRUE(g.timeline_state().playing());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        g.timeline_actions().advance_playback();
        return !g.timeline_state().playing();
      },
      5000));
  EXPECT_EQ(g.timeline_state().playhead(), 40);
}

}  // namespace
}  // namespace velmora::bridge
