#include "velmora/timeline/clip_marks.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "velmora/timeline/strip_span.hpp"

namespace velmora::timeline {
namespace {

TEST(KeyframeDropTick, MovesByWholeTicksWithinTheClip) {
  struct Case {
    const char* name;
    Tick dragged;
    double dx, scale;
    Tick start, duration, out;
  };
  const Case cases[] = {
      {"no travel", 120, 0, 2, 100, 50, 120},
      {"ten px at 2 px a tick", 120, 10, 2, 100, 50, 125},
      {"a half tick rounds away from zero", 120, 3, 2, 100, 50, 122},
      {"leftwards halves too", 120, -3, 2, 100, 50, 118},
      {"kept at the first tick", 120, -400, 2, 100, 50, 100},
      {"kept at the last tick", 120, 400, 2, 100, 50, 149},
      {"a zero scale moves nothing", 120, 40, 0, 100, 50, 120},
      {"a clip without ticks gives its start", 120, 10, 2, 100, 0, 100},
      {"saturating travel stays in the clip", 120, 1e300, 1, 100, 50, 149},
  };
  for (const Case& c : cases) EXPECT_EQ(keyframe_drop_tick(c.dragged, c.dx, c.scale, c.start, c.duration), c.out) << c.name;
}

TEST(FadeSeconds, BoundaryAgainstTheBlock) {
  EXPECT_FLOAT_EQ(*fade_seconds(40, 200, 10), 2.0f);  // 200 px clip of 10 s, released at 40 px
  EXPECT_FLOAT_EQ(*fade_seconds(50, 100, 4), 2.0f);
  EXPECT_FLOAT_EQ(*fade_seconds(200, 200, 10), 10.0f);  // the whole clip
  EXPECT_FLOAT_EQ(*fade_seconds(0, 200, 10), 0.0f);
  EXPECT_FALSE(fade_seconds(40, 0, 10));
  EXPECT_FALSE(fade_seconds(40, std::numeric_limits<double>::quiet_NaN(), 10));
}

StripQuery query() {
  StripQuery q;
  q.media_id = "42";
  q.length = 300;  // ten seconds at 30/1
  q.rate_num = 30;
  q.rate_den = 1;
  q.pixels_per_tick = 2;  // 60 px a second
  q.first_tile = 0;
  q.last_tile = 1;
  return q;
}

TEST(StripSpan, StepsOfAPowerOfTwoSecondsAtLeast64PxWide) {
  const auto span = strip_span(query());
  ASSERT_TRUE(span);
  EXPECT_EQ(span->media, 42u);
  EXPECT_EQ(span->level, 1);  // 60 px a second: 2 s steps are the first at least 64 px
  EXPECT_EQ(span->step_us, 2'000'000);
  EXPECT_DOUBLE_EQ(span->px_per_second, 60);
  EXPECT_EQ(span->first, 0);
  // Two tiles (512 px) plus a step of margin (120 px) reach 632 px = 10.53 s → step 5.
  EXPECT_EQ(span->last, 5);

  StripQuery fast = query();
  fast.speed = 2;  // twice the source time under the same pixels
  EXPECT_EQ(strip_span(fast)->level, 2);
  StripQuery odd = query();
  odd.speed = std::numeric_limits<double>::infinity();  // counts as 1
  EXPECT_EQ(strip_span(odd), strip_span(query()));
}

TEST(StripSpan, StartsAtTheInPointAndScrollsWithTheTiles) {
  StripQuery q = query();
  q.source_in_s = 7;
  q.length = 3000;
  q.first_tile = 4;
  q.last_tile = 4;
  const auto span = strip_span(q);
  ASSERT_TRUE(span);
  EXPECT_DOUBLE_EQ(span->origin_s, 7);
  // 1024 px − 120 px margin = 15.07 s after the in-point: source 22.07 s → step 11.
  EXPECT_EQ(span->first, 11);
  EXPECT_EQ(span->last, 15);  // (1280 + 120) px = 23.33 s after the in-point: source 30.33 s → step 15
}

TEST(StripSpan, NothingToShow) {
  struct Case {
    const char* name;
    void (*edit)(StripQuery&);
  };
  const Case cases[] = {
      {"unparsable media id", [](StripQuery& q) { q.media_id = "x1"; }},
      {"empty media id", [](StripQuery& q) { q.media_id = ""; }},
      {"no ticks", [](StripQuery& q) { q.length = 0; }},
      {"rate 0", [](StripQuery& q) { q.rate_num = 0; }},
      {"rate denominator 0", [](StripQuery& q) { q.rate_den = 0; }},
      {"zero zoom", [](StripQuery& q) { q.pixels_per_tick = 0; }},
      {"NaN zoom", [](StripQuery& q) { q.pixels_per_tick = std::numeric_limits<double>::quiet_NaN(); }},
      {"tiles past the clip", [](StripQuery& q) { q.first_tile = q.last_tile = 40; }},
      {"an in-point beyond 64-bit microseconds", [](StripQuery& q) { q.source_in_s = 1e300; }},
  };
  for (const Case& c : cases) {
    StripQuery q = query();
    c.edit(q);
    EXPECT_FALSE(strip_span(q)) << c.name;
  }
}

TEST(StripSpan, AtMost256Steps) {
  StripQuery q = query();
  q.pixels_per_tick = 1e-9;  // the widest step
  q.length = std::numeric_limits<Tick>::max();
  q.last_tile = 100000;
  const auto span = strip_span(q);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->level, 26);
  EXPECT_LT(span->last - span->first, kStripStepLimit);
}

}  // namespace
}  // namespace velmora::timeline
