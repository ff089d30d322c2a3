#include "frame_timing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora::media {
namespace {

using core::Rational;
using core::RationalTime;

constexpr Rational kHns{10'000'000, 1};

TEST(ForwardWindow, ThirtyFramesAtTheStartingEstimatesWithinBounds) {
  struct Case {
    double seek_ms, frame_ms;
    Rational rate;
    double expected;
  };
  const Case cases[] = {
      {300.0, 10.0, {25, 1}, 1.2},
      {300.0, 10.0, {240, 1}, 0.125},
      {300.0, 10.0, {1, 1}, 10.0},                                         // capped
      {300.0, 10.0, {0, 0}, 1.0},                                          // invalid rate counts as 30 fps
      {1.0, 10.0, {30, 1}, 2.0 / 30.0},                                    // at least two frames
      {0.0, 0.0, {30, 1}, 2.0 / 30.0},                                     // NaN ratio counts as 0
      {300.0, 10.0, {1, 10}, 10.0},                                        // below 0.2 fps: 10 s
      {std::numeric_limits<double>::infinity(), 10.0, {30, 1}, 10.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(forward_window_seconds(c.seek_ms, c.frame_ms, c.rate), c.expected)
        << c.seek_ms << "/" << c.frame_ms << " at " << c.rate.num << "/" << c.rate.den;
  }
}

TEST(FrameAtRoad, ForwardOnlyForShortStepsAhead) {
  const Rational fps30{30, 1};
  const std::optional<RationalTime> last = RationalTime(10'000'000, kHns);  // 1 s
  struct Case {
    std::optional<RationalTime> last;
    RationalTime target;
    Road road;
  };
  const Case cases[] = {
      {std::nullopt, RationalTime(31, fps30), Road::Seek},
      {last, RationalTime(31, fps30), Road::Forward},               // the next frame
      {last, RationalTime(30, fps30), Road::Seek},                  // the same instant: decode again
      {last, RationalTime(29, fps30), Road::Seek},                  // earlier
      {last, RationalTime(61, fps30), Road::Seek},                  // beyond the 1 s window
      {last, RationalTime(60, fps30), Road::Forward},               // exactly at its end
      {last, RationalTime(10'000'001, kHns), Road::Seek},           // 100 ns ahead, under half a frame
      {RationalTime(5, Rational(0, 1)), RationalTime(31, fps30), Road::Seek},
      {last, RationalTime(31, Rational(30, 0)), Road::Seek},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_road(c.last, c.target, 1.0, fps30), c.road) << c.target.value << " at " << c.target.rate.num;
  }
  // Within one 100 ns unit, a valid rate needs more than half a frame period: with 1e7 fps half
  // a period is 50 ns.
  EXPECT_EQ(choose_road(last, RationalTime(10'000'001, kHns), 1.0, Rational(10'000'000, 1)), Road::Forward);
  EXPECT_EQ(choose_road(last, RationalTime(10'000'001, kHns), 1.0, Rational(0, 1)), Road::Seek);
}

TEST(FrameAtRoad, FrameNearUsesTheSameShortStepTest) {
  const std::optional<RationalTime> last = RationalTime(0, kHns);
  EXPECT_TRUE(near_goes_forward(last, RationalTime(1, Rational(30, 1)), 1.0, Rational(30, 1)));
  EXPECT_FALSE(near_goes_forward(last, RationalTime(0, Rational(30, 1)), 1.0, Rational(30, 1)));
  EXPECT_FALSE(near_goes_forward(last, RationalTime(40, Rational(30, 1)), 1.0, Rational(30, 1)));
  EXPECT_FALSE(near_goes_forward(std::nullopt, RationalTime(1, Rational(30, 1)), 1.0, Rational(30, 1)));
}

TEST(FrameAcceptance, AtOrAfterOrWithinOneUnitAndHalfAPeriod) {
  const Rational fps30{30, 1};
  struct Case {
    RationalTime pts;
    RationalTime target;
    Rational rate;
    bool accepted;
  };
  const Case cases[] = {
      {RationalTime(333'333, kHns), RationalTime(1, fps30), fps30, true},   // 1/30 s truncated to 100 ns
      {RationalTime(333'334, kHns), RationalTime(1, fps30), fps30, true},
      {RationalTime(333'332, kHns), RationalTime(1, fps30), fps30, false},  // 2 units before
      {RationalTime(0, kHns), RationalTime(1, fps30), fps30, false},
      {RationalTime(5, Rational(1, 1)), RationalTime(4, Rational(1, 1)), fps30, true},
      {RationalTime(333'333, kHns), RationalTime(1, fps30), Rational(0, 0), true},  // no rate: one unit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(accepts_frame(c.pts, c.target, c.rate), c.accepted) << c.pts.value;
  }
}

TEST(FrameAcceptance, HundredNanosTruncateTowardZero) {
  EXPECT_EQ(hundred_nanos_of(RationalTime(1, Rational(30, 1))), 333'333);
  EXPECT_EQ(hundred_nanos_of(RationalTime(-1, Rational(30, 1))), -333'333);
  EXPECT_EQ(hundred_nanos_of(RationalTime(7, Rational(0, 0))), 70'000'000);
  EXPECT_EQ(hundred_nanos_of(RationalTime(1001, Rational(30000, 1001))), 334'000'333);
}

}  // namespace
}  // namespace velmora::media
