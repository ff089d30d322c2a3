#include "velmora/bridge/rules/transport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velmora::bridge::rules {
namespace {

TEST(PlayRange, InAndOutMarks) {
  struct Case {
    std::int32_t in, out, end;
    PlayRange range;
  };
  for (const Case& c : {
           Case{-1, -1, 100, {0, 100}},
           Case{10, 10, 100, {0, 100}},    // out not after in: the whole sequence
           Case{10, 40, 100, {10, 40}},
           Case{10, 400, 100, {10, 100}},  // out past the end: cut at the end
           Case{10, -1, 100, {0, 100}},    // in without out
           Case{0, 5, 100, {0, 5}},        // an in mark at tick 0 counts
       }) {
    EXPECT_EQ(play_range(c.in, c.out, c.end), c.range) << c.in << " " << c.out;
  }
}

TEST(Shuttle, RatesDoubleUpToEightInOneDirection) {
  std::vector<std::int32_t> forward;
  bool playing = false;
  std::int32_t rate = 1;
  for (int i = 0; i < 5; ++i) {
    rate = shuttle_rate(playing, rate, true);
    playing = true;
    forward.push_back(rate);
  }
  EXPECT_EQ(forward, (std::vector<std::int32_t>{1, 2, 4, 8, 8}));

  std::vector<std::int32_t> reverse;
  playing = false;
  for (int i = 0; i < 5; ++i) {
    rate = shuttle_rate(playing, rate, false);
    playing = true;
    reverse.push_back(rate);
  }
  EXPECT_EQ(reverse, (std::vector<std::int32_t>{-1, -2, -4, -8, -8}));

  EXPECT_EQ(shuttle_rate(true, -4, true), 1);  // forward while playing backwards
  EXPECT_EQ(shuttle_rate(false, 8, true), 1);  // forward while paused
  EXPECT_EQ(shuttle_rate(true, 2, false), -1);
}

TEST(Steps, StayWithinTheSequence) {
  EXPECT_EQ(stepped_playhead(0, -1, 100), 0);
  EXPECT_EQ(stepped_playhead(100, 1, 100), 100);
  EXPECT_EQ(stepped_playhead(50, 1, 100), 51);
  EXPECT_EQ(stepped_playhead(0, 1, 0), 0);  // empty timeline
  EXPECT_EQ(stepped_playhead(std::numeric_limits<std::int32_t>::max(), 1, std::numeric_limits<std::int32_t>::max()),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(clamped_tick(-5, 100), 0);
  EXPECT_EQ(clamped_tick(500, 100), 100);
  EXPECT_EQ(clamped_tick(500, -3), 0);  // the lower clamp comes last
}

TEST(WallClock, TicksFromElapsedTimeRateAndSpeed) {
  struct Case {
    std::int32_t start_tick, start_ms, now_ms, rate_num, rate_den, speed_num, speed_den, tick;
  };
  for (const Case& c : {
           Case{0, 0, 1000, 30, 1, 1, 1, 30},
           Case{10, 500, 1500, 24, 1, 1, 1, 34},
           Case{0, 0, 999, 30, 1, 1, 1, 29},          // rounded toward zero
           Case{0, 0, 1000, 30000, 1001, 1, 1, 29},   // 29.97 fps
           Case{0, 0, 1000, 30, 1, 4, 1, 120},        // shuttle speed 4
           Case{100, 0, 1000, 30, 1, -2, 1, 40},      // backwards at 2
           Case{0, 0, 1000, 30, 1, -1, 1, -30},       // past the start: the caller stops there
           Case{5, 1000, 0, 30, 1, 1, 1, 5},          // a clock before the start counts as 0
           Case{5, 0, 1000, 0, 1, 1, 1, 5},           // no rate
           Case{5, 0, 1000, 30, 1, 0, 1, 5},          // no speed
           Case{2147483600, 0, 2147483647, 30, 1, 8, 1, 2147483647},  // held at the int32 maximum
       }) {
    EXPECT_EQ(wall_clock_tick(c.start_tick, c.start_ms, c.now_ms, c.rate_num, c.rate_den, c.speed_num, c.speed_den),
              c.tick)
        << c.start_tick << " " << c.now_ms << " " << c.speed_num;
  }
}

TEST(Zoom, StepsAlongTheLogScale) {
  const ZoomBounds bounds;
  std::vector<float> in;
  double z = 3.0;
  for (int i = 0; i < 6; ++i) {
    z = zoom_step(z, 8, bounds);
    in.push_back(static_cast<float>(z));
  }
  const std::vector<double> expected_in{5.1212, 8.7421, 14.9232, 25.4748, 40.0, 40.0};
  for (std::size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(in[i], expected_in[i], 5e-5) << i;

  const std::vector<double> expected_out{1.7574, 1.0295, 0.6031};
  z = 3.0;
  for (double e : expected_out) {
    z = zoom_step(z, -8, bounds);
    EXPECT_NEAR(z, e, 5e-5);
  }
  EXPECT_FLOAT_EQ(zoom_step(0.05, -8, bounds), 0.05f);
  EXPECT_FLOAT_EQ(zoom_step(40.0, 8, bounds), 40.0f);
  EXPECT_FLOAT_EQ(zoom_step(std::nan(""), -8, bounds), 40.0f);  // a position that is not a number is 100
}

TEST(Zoom, ClampAnchorAndFit) {
  const ZoomBounds bounds;
  EXPECT_DOUBLE_EQ(clamp_zoom(100, bounds), 40.0);
  EXPECT_DOUBLE_EQ(clamp_zoom(0.001, bounds), 0.05);
  EXPECT_DOUBLE_EQ(clamp_zoom(5, {10, 2}), 10);  // a minimum above the maximum wins

  // Playhead 100 at zoom 3 with scroll -100 is at x 200: on screen in a 500 px view.
  EXPECT_DOUBLE_EQ(zoom_anchor_tick(100, 3, -100, 500), 100);
  // Both edges count as visible.
  EXPECT_DOUBLE_EQ(zoom_anchor_tick(0, 3, 0, 500), 0);
  EXPECT_DOUBLE_EQ(zoom_anchor_tick(100, 5, 0, 500), 100);
  // Off screen: the tick at the centre, (250 + 100) / 3.
  EXPECT_DOUBLE_EQ(zoom_anchor_tick(1000, 3, -100, 500), 350.0 / 3.0);

  // The anchor keeps its screen place: 100 × 3 − 100 == 100 × 6 + new offset.
  EXPECT_DOUBLE_EQ(anchored_scroll_x(3, 6, 100, -100), -400);
  // Zooming out near tick 0 never scrolls before the start.
  EXPECT_DOUBLE_EQ(anchored_scroll_x(6, 3, 10, -5), 0);

  EXPECT_NEAR(fit_zoom(300, 1000, bounds), 3.1746, 5e-5);  // 1000 / 315
  EXPECT_DOUBLE_EQ(fit_zoom(10, 1000, bounds), 40.0);
  EXPECT_DOUBLE_EQ(fit_zoom(0, 1000, bounds), 3.0);
  EXPECT_DOUBLE_EQ(fit_zoom(300, 0, bounds), 3.0);
}

TEST(TrackHeight, SizesCycle) {
  EXPECT_EQ(next_track_height_index(0), 1);
  EXPECT_EQ(next_track_height_index(1), 2);
  EXPECT_EQ(next_track_height_index(2), 0);
  EXPECT_EQ(next_track_height_index(5), 0);
  EXPECT_EQ(next_track_height_index(-2), 2);
}

}  // namespace
}  // namespace velmora::bridge::rules
