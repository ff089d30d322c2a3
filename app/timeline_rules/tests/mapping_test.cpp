#include "velmora/timeline/mapping.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora::timeline {
namespace {

constexpr ZoomRange kRange{0.05, 40.0};

TEST(TrackHeight, ThreeSizesAndTheMiddleOneForAnyOtherIndex) {
  const std::pair<int, double> cases[] = {{0, 45}, {1, 60}, {2, 80}, {3, 60}, {-1, 60}};
  for (auto [index, px] : cases) EXPECT_EQ(track_height_px(index), px) << index;
}

TEST(PointerTick, RoundsHalvesAwayFromZeroAndNeverGoesBelowZero) {
  struct Case {
    double x, scroll, zoom;
    Tick tick;
  };
  const Case cases[] = {
      {0, 0, 3, 0},        {7.5, 0, 5, 2},  // 1.5 rounds up
      {7.4, 0, 5, 1},      {-40, 0, 3, 0},  // left of tick 0
      {100, -200, 3, 100}, {10, 0, 0, 0},   // no zoom, no tick
      {std::nan(""), 0, 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(pointer_tick(c.x, c.scroll, c.zoom), c.tick) << c.x << " " << c.zoom;
}

TEST(TrackDropIndex, TheSlotHoldingTheHeadersCentre) {
  struct Case {
    std::int32_t from;
    double offset, height;
    std::int32_t count, want;
  };
  const Case cases[] = {
      {0, 0, 60, 5, 0},      {2, 0, 45, 5, 2},     {4, 0, 80, 5, 4},  // no travel: its own slot
      {0, 38, 60, 5, 1},     {0, 37.9, 60, 5, 0},                     // down: half a row plus the gap
      {0, 40, 60, 5, 1},     {0, 30, 60, 5, 0},
      {2, -30, 60, 5, 2},    {2, -30.1, 60, 5, 1},                    // up: more than half a row
      {1, -5000, 60, 5, 0},  {1, 5000, 60, 5, 4},                     // held at both ends
      {0, 100, 60, 0, 0},    {3, 0, 60, 2, 1},                        // no tracks; a stale index
      {2, std::nan(""), 60, 5, 2}, {2, 40, -8, 5, 2},                 // unusable input keeps the slot
  };
  for (const Case& c : cases) {
    EXPECT_EQ(track_drop_index(c.from, c.offset, c.height, 8, c.count), c.want) << c.from << " " << c.offset;
  }
}

// Tick → x → tick gives the tick back at every zoom and scroll, including the bounds.
TEST(ViewMapping, TickToPixelAndBackIsTheSameTick) {
  for (double zoom : {0.05, 0.37, 1.0, 3.0, 17.5, 40.0}) {
    for (double scroll : {0.0, -123.25, -98765.5}) {
      for (Tick t : {0, 1, 29, 30, 12345, 5000000}) {
        const double x = static_cast<double>(tick_x(t, zoom)) + scroll;
        EXPECT_EQ(pointer_tick(x, scroll, zoom), t) << zoom << " " << scroll << " " << t;
      }
    }
  }
}

TEST(ViewMapping, RowsHaveOneEmptyBandAboveTheFirstLane) {
  const double pitch = 68;  // 60 px rows with an 8 px gap
  const std::pair<double, std::int32_t> cases[] = {{0, -1}, {67.9, -1}, {68, 0}, {135.9, 0}, {136, 1}, {-5, -2}};
  for (auto [y, row] : cases) EXPECT_EQ(row_at(y, pitch), row) << y;
  EXPECT_DOUBLE_EQ(row_position(102, pitch), 0.5);
  EXPECT_EQ(row_at(10, 0), -1);
}

TEST(ContentSize, TheSequencePlusFiveSecondsAndTheTracksPlusTheTopBand) {
  EXPECT_DOUBLE_EQ(content_width(0, 30, 1, 3.0), 450.0);  // an empty timeline is five seconds wide
  EXPECT_DOUBLE_EQ(content_width(300, 30000, 1001, 2.0), (300 + 5 * 30000.0 / 1001) * 2);
  EXPECT_DOUBLE_EQ(content_height(0, 60, 8), 60.0);  // one band high
  EXPECT_DOUBLE_EQ(content_height(3, 60, 8), 4 * 60 + 3 * 8.0);
  EXPECT_DOUBLE_EQ(content_height(2, 80, 8), 3 * 80 + 2 * 8.0);
}

TEST(ScrollLimits, LowestOffsetClampAndTheScrollBarThreshold) {
  EXPECT_EQ(lowest_scroll(800, 500), 0.0);  // content narrower than the view
  EXPECT_EQ(lowest_scroll(800, 2000), -1200.0);
  const std::pair<double, double> clamps[] = {{25, 0}, {-100, -100}, {-1500, -1200}};
  for (auto [in, out] : clamps) EXPECT_EQ(clamp_scroll(in, -1200), out) << in;
  EXPECT_FALSE(can_scroll(801, 800));  // exactly 1 px wider: no bar
  EXPECT_TRUE(can_scroll(801.5, 800));
}

TEST(Zoom, LogPositionRoundTripAndBounds) {
  EXPECT_NEAR(zoom_position(0.05, kRange), 0.0, 1e-12);
  EXPECT_NEAR(zoom_position(40.0, kRange), 100.0, 1e-12);
  for (double z : {0.05, 0.3, 3.0, 12.0, 40.0}) EXPECT_NEAR(zoom_at_position(zoom_position(z, kRange), kRange), z, 1e-12);
}

TEST(Zoom, AboutATickKeepsItsScreenPositionAndClamps) {
  // Tick 100 at zoom 3 with scroll -50 is on screen at 250; after the zoom it still is.
  const ViewStep step = zoom_about_tick(6.0, 100, 3.0, -50, -7, kRange);
  EXPECT_EQ(step.zoom, 6.0);
  EXPECT_DOUBLE_EQ(100 * step.zoom + step.scroll_x, 250.0);
  EXPECT_EQ(step.scroll_y, -7);
  EXPECT_EQ(zoom_about_tick(1000, 0, 3.0, 0, 0, kRange).zoom, 40.0);
  EXPECT_EQ(zoom_about_tick(0.0001, 0, 3.0, 0, 0, kRange).zoom, 0.05);
  EXPECT_EQ(zoom_about_tick(0.5, 10, 3.0, 0, 0, kRange).scroll_x, 0.0);  // never positive
}

TEST(Wheel, ZoomStepsAlongTheLogScaleAboutThePointer) {
  const double mid = zoom_at_position(50, kRange);
  WheelInput in{.zoom = mid, .scroll_x = -300, .pointer_x = 420, .delta_y = 10, .zoom_modifier = true};
  const ViewStep step = wheel_step(in, kRange);
  EXPECT_NEAR(zoom_position(step.zoom, kRange), 51.5, 1e-9);
  const double anchor = (420 - -300) / mid;
  EXPECT_NEAR(anchor * step.zoom + step.scroll_x, 420.0, 1e-9);
  in.zoom = 40.0;  // at the largest zoom a further step changes nothing
  EXPECT_EQ(wheel_step(in, kRange).zoom, 40.0);
  in.zoom = 0.05;
  in.delta_y = -1000;
  EXPECT_EQ(wheel_step(in, kRange).zoom, 0.05);
}

TEST(Wheel, ScrollingFollowsShiftAndTheDominantAxis) {
  struct Case {
    const char* name;
    double dx, dy;
    bool shift;
    double scroll_x, scroll_y;
  };
  const Case cases[] = {
      {"shift turns vertical into horizontal", 0, -40, true, -140, -20},
      {"horizontal dominant", -30, 10, false, -130, -20},
      {"equal magnitudes scroll vertically", -30, -30, false, -100, -50},
      {"right past the start stops at 0", 500, 0, false, 0, -20},
      {"down past the end stops at the lowest offset", 0, -5000, false, -100, -400},
      {"shift past the end stops at the lowest offset", 0, -5000, true, -2000, -20},
  };
  for (const Case& c : cases) {
    const WheelInput in{.zoom = 3, .scroll_x = -100, .scroll_y = -20, .lowest_x = -2000, .lowest_y = -400,
                        .pointer_x = 0, .delta_x = c.dx, .delta_y = c.dy, .shift = c.shift};
    const ViewStep step = wheel_step(in, kRange);
    EXPECT_EQ(step.scroll_x, c.scroll_x) << c.name;
    EXPECT_EQ(step.scroll_y, c.scroll_y) << c.name;
    EXPECT_EQ(step.zoom, 3) << c.name;
  }
}

TEST(Pinch, ScalesFromTheStartZoomWithinTheBoundsAboutTheCentre) {
  EXPECT_EQ(pinch_step(3, 1000, 0, 3, 0, 0, kRange).zoom, 40.0);
  EXPECT_EQ(pinch_step(3, 0.0001, 0, 3, 0, 0, kRange).zoom, 0.05);
  const ViewStep step = pinch_step(2, 2, 500, 3, -100, 0, kRange);
  EXPECT_EQ(step.zoom, 4);
  EXPECT_DOUBLE_EQ((500 - -100) / 3.0 * 4 + step.scroll_x, 500.0);
}

TEST(Autoscroll, SpeedGrowsInsideThe32PxBands) {
  const std::pair<double, double> cases[] = {
      {116, 8},    // 16 px inside the left edge (lanes from 100 to 900)
      {100, 16},   // at the edge
      {40, 16},    // beyond it
      {132, 0},    // exactly 32 px inside: still
      {500, 0},    //
      {884, -8},   // 16 px inside the right edge
      {868, 0},    //
      {950, -16},  //
  };
  for (auto [pointer, speed] : cases) EXPECT_DOUBLE_EQ(autoscroll_speed(pointer, 100, 800), speed) << pointer;
}

TEST(Marquee, StartsPastThreePixelsAndCoversMirroredBandsAlike) {
  EXPECT_FALSE(marquee_started(10, 10, 13, 13));
  EXPECT_FALSE(marquee_started(10, 10, 7, 7));
  EXPECT_TRUE(marquee_started(10, 10, 14, 10));
  EXPECT_TRUE(marquee_started(10, 10, 10, 6));
  const MarqueeRange a = marquee_range(30, 70, 301, 200, 3, 68);
  EXPECT_EQ(a, marquee_range(301, 200, 30, 70, 3, 68));
  EXPECT_EQ(a.tick_low, 10);
  EXPECT_EQ(a.tick_high, 100);  // 100.33 rounds down
  EXPECT_DOUBLE_EQ(a.row_low, 70.0 / 68 - 1);
  EXPECT_DOUBLE_EQ(a.row_high, 200.0 / 68 - 1);
  const MarqueeRange top = marquee_range(0, 5, 10, 60, 3, 68);  // inside the top band
  EXPECT_LT(top.row_low, 0);
  EXPECT_GT(top.row_low, -1);
}

TEST(RulerSeek, TickUnderTheRulerSnapDistanceAndPlayheadBounds) {
  EXPECT_EQ(ruler_tick(-50, 0, 3), 0);  // left of the origin
  EXPECT_EQ(ruler_tick(301, -100, 4), 100);
  EXPECT_EQ(ruler_tick(std::nan(""), 0, 3), 0);
  const std::pair<double, std::int32_t> distances[] = {{2, 5}, {20, 1}, {30, 1}, {4, 3}, {0.05, 200}};
  for (auto [zoom, ticks] : distances) EXPECT_EQ(ruler_snap_threshold(zoom, true), ticks) << zoom;
  EXPECT_EQ(ruler_snap_threshold(2, false), 0);
  EXPECT_EQ(seek_playhead(500, 300), 300);  // never past the end
  EXPECT_EQ(seek_playhead(-3, 300), 0);
  EXPECT_EQ(seek_playhead(120, 300), 120);
}

}  // namespace
}  // namespace velmora::timeline
