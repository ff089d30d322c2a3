#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "velmora/models/retime.hpp"
#include "velmora/models/time_convert.hpp"

namespace velmora::models {
namespace {

using core::Rational;
using core::RationalTime;
using core::TimeRange;

Param<float> preset(std::string_view id) {
  const auto kfs = speed_curve_preset_by_id(id);
  EXPECT_TRUE(kfs.has_value()) << id;
  return Param<float>::keyframed(std::vector<Keyframe<float>>(kfs->begin(), kfs->end()));
}

// A media clip at [100, 100 + duration) on a timeline at `rate`, showing source [s0, s0 + sd).
Clip media_clip(std::int64_t duration, std::int64_t s0, std::int64_t sd, Rational rate = {30, 1},
                Rational media_rate = {30, 1}) {
  Clip c;
  c.id = ClipId(1);
  c.timeline = TimeRange(RationalTime(100, rate), RationalTime(duration, rate));
  c.content = ClipSource::Media{MediaId(1), TimeRange(RationalTime(s0, media_rate), RationalTime(sd, media_rate))};
  return c;
}

std::optional<std::int64_t> source_at(const Clip& c, std::int64_t t) {
  auto r = clip_source_time_at(c, RationalTime(t, c.timeline.start.rate));
  EXPECT_TRUE(r.has_value());
  if (!r.has_value() || !r->has_value()) return std::nullopt;
  return (*r)->value;
}

TEST(SpeedPresets, AveragesAndLookup) {
  const std::pair<const char*, double> averages[] = {{"ramp_up", 1.1},  {"ramp_down", 1.1}, {"montage", 1.25},
                                                     {"hero", 0.9},     {"bullet", 1.35},   {"jump_cut", 2.0},
                                                     {"flash_in", 1.2}, {"flash_out", 1.2}};
  for (const auto& [id, avg] : averages) {
    const auto p = preset(id);
    EXPECT_NEAR(speed_curve_integral_at(p, 1.0), avg, 1e-6) << id;
    EXPECT_TRUE(speed_curve_validate(p).has_value()) << id;
  }
  EXPECT_NEAR(speed_curve_integral_at(preset("hero"), 0.5), 0.45, 1e-6);
  EXPECT_NEAR(speed_curve_integral_at(preset("ramp_up"), 0.5), 0.2875, 1e-6);
  for (const char* id : {"Hero", "normal", "none", "", "hero "}) EXPECT_FALSE(speed_curve_preset_by_id(id)) << id;
}

TEST(SpeedCurveIntegral, ConstantsClampingAndFileShapes) {
  const auto two = Param<float>::constant(2.0f);
  EXPECT_DOUBLE_EQ(speed_curve_integral_at(two, 0.25), 0.5);
  EXPECT_DOUBLE_EQ(speed_curve_integral_at(two, -1.0), 0.0);
  EXPECT_DOUBLE_EQ(speed_curve_integral_at(two, 3.0), 2.0);
  // Speed held before the first and after the last keyframe.
  const auto inner = Param<float>::keyframed({{200, 1.0f, {}}, {800, 1.0f, {}}});
  EXPECT_NEAR(speed_curve_integral_at(inner, 1.0), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(speed_curve_integral_at(Param<float>::keyframed({}), 0.5), 0.5);
}

TEST(SpeedValues, Range) {
  struct Case {
    float v;
    const char* error;
  };
  const Case cases[] = {
      {0.05f, nullptr},
      {100.0f, nullptr},
      {0.049f, "invalid parameter: speed ramp value 0.049 must be within 0.05..=100"},
      {100.5f, "invalid parameter: speed ramp value 100.5 must be within 0.05..=100"},
      {150.0f, "invalid parameter: speed ramp value 150 must be within 0.05..=100"},
      {NAN, "invalid parameter: speed ramp value NaN must be within 0.05..=100"},
      {INFINITY, "invalid parameter: speed ramp value inf must be within 0.05..=100"},
  };
  for (const auto& c : cases) {
    for (const auto& p : {Param<float>::constant(c.v), Param<float>::keyframed({{0, 1.0f, {}}, {1000, c.v, {}}})}) {
      const auto r = validate_speed_param(p);
      if (c.error == nullptr) {
        EXPECT_TRUE(r.has_value());
      } else {
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().display(), c.error);
      }
    }
  }
  const auto out = speed_curve_validate(Param<float>::keyframed({{0, 1.0f, {}}, {1001, 1.0f, {}}}));
  ASSERT_FALSE(out.has_value());
  EXPECT_EQ(out.error().display(), "invalid parameter: speed ramp keyframe tick 1001 is outside 0..=1000");
}

void expect_keyframes(const Param<float>& p, const std::vector<std::tuple<std::int64_t, EasingKind, float>>& want) {
  const auto* kfs = p.keyframes();
  ASSERT_NE(kfs, nullptr);
  ASSERT_EQ(kfs->size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ((*kfs)[i].tick, std::get<0>(want[i])) << i;
    EXPECT_EQ((*kfs)[i].easing.kind, std::get<1>(want[i])) << i;
    EXPECT_NEAR((*kfs)[i].value, std::get<2>(want[i]), 1e-6f) << i;
  }
}

TEST(SpeedRampSplit, HeroAtKeyframe) {
  const auto r = speed_ramp_split(preset("hero"), 0.5);
  ASSERT_TRUE(r.has_value());
  expect_keyframes(r->first, {{0, EasingKind::EaseInOut, 1.5f}, {1000, EasingKind::Linear, 0.3f}});
  expect_keyframes(r->second, {{0, EasingKind::EaseInOut, 0.3f}, {1000, EasingKind::Linear, 1.5f}});
}

TEST(SpeedRampSplit, MontageInsideSegment) {
  const auto r = speed_ramp_split(preset("montage"), 0.25);
  ASSERT_TRUE(r.has_value());
  expect_keyframes(r->first, {{0, EasingKind::Bezier, 2.0f}, {1000, EasingKind::Linear, 1.25f}});
  expect_keyframes(r->second, {{0, EasingKind::Bezier, 1.25f}, {333, EasingKind::EaseInOut, 0.5f}, {1000, EasingKind::Linear, 2.0f}});
  // Each half plays the same speeds as the piece of the whole curve it came from.
  const auto whole = preset("montage");
  for (int i = 0; i <= 10; ++i) {
    const double x = i / 10.0;
    EXPECT_NEAR(param_value_at(r->first, x * 1000.0), param_value_at(whole, x * 250.0), 1e-4) << x;
    EXPECT_NEAR(param_value_at(r->second, x * 1000.0), param_value_at(whole, 250.0 + x * 750.0), 1e-2) << x;
  }
}

TEST(SpeedRampSplit, Errors) {
  const char* inside = "invalid parameter: speed-ramp split must lie strictly inside the clip";
  for (const double f : {0.0, 1.0, -0.5, 2.0, std::nan("")}) {
    const auto r = speed_ramp_split(preset("hero"), f);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), inside);
  }
  const auto close = speed_ramp_split(preset("hero"), 0.4999);
  ASSERT_FALSE(close.has_value());
  EXPECT_EQ(close.error().display(), "invalid parameter: speed-ramp keyframe is too close to the split boundary");
  const auto c = speed_ramp_split(Param<float>::constant(1.5f), 0.5);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->first, Param<float>::constant(1.5f));
  EXPECT_EQ(c->second, Param<float>::constant(1.5f));
}

TEST(ClipSourceTime, ConstantSpeed) {
  auto c = media_clip(50, 1000, 200);
  c.speed = Rational(2, 1);
  EXPECT_EQ(source_at(c, 110), 1020);
  c.reversed = true;
  EXPECT_EQ(source_at(c, 110), 1000 + 199 - 20);
  EXPECT_EQ(source_at(c, 100), 1199);

  auto d = media_clip(50, 0, 1000, {30, 1}, {60, 1});
  EXPECT_EQ(source_at(d, 110), 20);  // media at twice the timeline rate
  auto e = media_clip(50, 0, 1000);
  e.speed = Rational(1, 2);
  EXPECT_EQ(source_at(e, 107), 3);  // 7/2 truncated
  // Clamped to the last source frame.
  auto f = media_clip(50, 0, 10);
  EXPECT_EQ(source_at(f, 140), 9);
}

TEST(ClipSourceTime, OutsideGeneratedAndFrozen) {
  auto c = media_clip(50, 1000, 200);
  EXPECT_EQ(source_at(c, 150), std::nullopt);
  EXPECT_EQ(source_at(c, 99), std::nullopt);
  c.freeze_frame = true;
  c.speed = Rational(3, 1);
  c.speed_curve = preset("ramp_up");
  for (const std::int64_t t : {100, 120, 149}) EXPECT_EQ(source_at(c, t), 1000);
  Clip g = c;
  g.content = Generator(Generator::SolidColor{{1, 2, 3, 4}});
  for (const std::int64_t t : {100, 120, 149}) EXPECT_EQ(source_at(g, t), std::nullopt);
}

TEST(ClipSourceTime, RateMismatch) {
  const auto c = media_clip(50, 0, 200);
  const auto r = clip_source_time_at(c, RationalTime(110, Rational(24, 1)));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), ModelError(ModelError::RateMismatch{{24, 1}, {30, 1}}));
}

TEST(ClipSourceTime, RampIsMonotonicAndSpreadsTheSource) {
  auto c = media_clip(1000, 0, 10000);
  c.speed_curve = preset("ramp_up");
  EXPECT_EQ(source_at(c, 100), 0);
  std::int64_t prev = -1;
  for (std::int64_t t = 100; t < 1100; ++t) {
    const auto s = source_at(c, t);
    ASSERT_TRUE(s.has_value());
    EXPECT_GE(*s, prev);
    prev = *s;
  }
  // The first half covers 0.2875 / 1.1 of the source.
  EXPECT_EQ(source_at(c, 600), std::llround(0.2875 / 1.1 * 10000.0));
}

TEST(ClipSourceTime, HostileValuesFromFilesDoNotOverflow) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // Zero or negative speeds play at normal speed rather than dividing by zero.
  for (const Rational s : {Rational(1, 0), Rational(0, 0), Rational(-2, 1)}) {
    auto c = media_clip(50, 0, 200);
    c.speed = s;
    EXPECT_EQ(source_at(c, 110), 10);
  }
  // A huge speed overflows 64 bits: refused, not wrapped.
  auto big = media_clip(50, 0, 200);
  big.timeline.start.value = 0;
  big.timeline.duration.value = kMax;
  big.speed = Rational(std::numeric_limits<std::int32_t>::max(), 1);
  auto r = clip_source_time_at(big, RationalTime(kMax - 1, Rational(30, 1)));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "time arithmetic overflow");
  // A source whose last frame does not fit in 64 bits.
  auto edge = media_clip(50, kMax - 5, kMax);
  r = clip_source_time_at(edge, RationalTime(110, Rational(30, 1)));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "time arithmetic overflow");
  // A range reaching past i64 still answers.
  auto far = media_clip(kMax, 0, 200);
  EXPECT_EQ(source_at(far, 110), 10);
  // An empty keyframed curve from a file behaves as normal speed over the source.
  auto empty = media_clip(100, 0, 100);
  empty.speed_curve = Param<float>::keyframed({});
  EXPECT_EQ(source_at(empty, 150), 50);
}

TEST(ClipLocalTime, Clamped) {
  const auto c = media_clip(10, 0, 100);
  EXPECT_EQ(clip_local_time_clamped(c, 95.0), 0.0);
  EXPECT_EQ(clip_local_time_clamped(c, 104.5), 4.5);
  EXPECT_EQ(clip_local_time_clamped(c, 200.0), 9.0);
  EXPECT_EQ(clip_local_time_clamped(media_clip(0, 0, 100), 105.0), 0.0);
  auto r = media_clip(10, 0, 100);
  r.speed_curve = preset("montage");
  EXPECT_NEAR(clip_average_speed(r), 1.25, 1e-6);
}

TEST(RationalRescale, Rounding) {
  struct Case {
    std::int64_t v;
    Rational from;
    Rational to;
    std::int64_t want;
  };
  const Case cases[] = {
      {50, {25, 1}, {30, 1}, 60},     {1, {1000, 1}, {30, 1}, 0},      {3, {2, 1}, {1, 1}, 2},
      {-3, {2, 1}, {1, 1}, -2},       {100, {30000, 1001}, {30, 1}, 100}, {7, {0, 1}, {0, 1}, 0},
      {7, {25, 1}, {25, 0}, 0},       {7, {30, 1}, {30, 1}, 7},        {7, {60, 2}, {30, 1}, 7},
  };
  for (const auto& c : cases) {
    const auto r = rational_time_rescale_checked(RationalTime(c.v, c.from), c.to);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->value, c.want) << c.v;
    EXPECT_EQ(r->rate, c.to);
  }
  const auto over = rational_time_rescale_checked(RationalTime(std::numeric_limits<std::int64_t>::max(), {1, 1}), {30, 1});
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().display(), "time arithmetic overflow");
}

}  // namespace
}  // namespace velmora::models
