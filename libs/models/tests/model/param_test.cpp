#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "velmora/models/param.hpp"

namespace velmora::models {
namespace {

Param<float> ramp() {
  // 0 at tick 0 (EaseIn), 10 at tick 10 (Linear), 20 at tick 20.
  return Param<float>::keyframed({{0, 0.0f, Easing::ease_in()}, {10, 10.0f, Easing::linear()}, {20, 20.0f, Easing::ease_out()}});
}

TEST(ParamValueAt, SegmentsAndClamping) {
  const auto p = ramp();
  const std::pair<double, float> cases[] = {
      {-5.0, 0.0f},  {0.0, 0.0f},   {5.0, 2.5f},     // EaseIn at 0.5: 0.25
      {10.0, 10.0f},                                 // exactly on an interior keyframe
      {15.0, 15.0f},                                 // segment after it uses its own (Linear) easing
      {20.0, 20.0f}, {99.0, 20.0f}, {2.5, 0.625f},
  };
  for (const auto& [t, v] : cases) EXPECT_FLOAT_EQ(param_value_at(p, t), v) << t;
  EXPECT_FLOAT_EQ(param_value_at(Param<float>::constant(3.5f), 1e9), 3.5f);
  const auto single = Param<float>::keyframed({{7, 4.0f, Easing::ease_in()}});
  for (const double t : {-100.0, 7.0, 1000.0}) EXPECT_FLOAT_EQ(param_value_at(single, t), 4.0f);
}

TEST(ParamValueAt, OtherKinds) {
  const auto v = Param<Vec2>::keyframed({{0, {0.0f, 10.0f}, Easing::linear()}, {4, {4.0f, 2.0f}, Easing::linear()}});
  EXPECT_EQ(param_value_at(v, 1.0), (Vec2{1.0f, 8.0f}));
  const auto c = Param<Rgba>::keyframed({{0, {0, 0, 0, 0}, Easing::linear()}, {2, {255, 255, 255, 255}, Easing::linear()}});
  EXPECT_EQ(param_value_at(c, 1.0), (Rgba{128, 128, 128, 128}));
}

TEST(ParamValueAt, FileOnlyShapesNeverFail) {
  // An empty list and an unsorted list can be read from a file: evaluation must stay defined.
  EXPECT_EQ(param_value_at(Param<float>::keyframed({}), 5.0), 0.0f);
  EXPECT_EQ(param_value_at(Param<Rgba>::keyframed({}), 5.0), (Rgba{}));
  const auto dup = Param<float>::keyframed({{0, 1.0f, {}}, {5, 2.0f, {}}, {5, 3.0f, {}}, {10, 4.0f, {}}});
  EXPECT_TRUE(std::isfinite(param_value_at(dup, 5.0)));
  const auto extreme = Param<float>::keyframed(
      {{std::numeric_limits<std::int64_t>::min(), 0.0f, {}}, {std::numeric_limits<std::int64_t>::max(), 1.0f, {}}});
  EXPECT_NEAR(param_value_at(extreme, 0.0), 0.5f, 1e-6f);
  (void)param_value_at(ramp(), std::nan(""));
}

TEST(ParamEdit, UpsertReplacesOrInserts) {
  auto p = Param<float>::constant(1.0f);
  param_upsert_keyframe(p, 10, 2.0f, Easing::ease_in());
  ASSERT_TRUE(p.is_keyframed());
  EXPECT_EQ(p.keyframe_list().size(), 1u);
  param_upsert_keyframe(p, 10, 3.0f, Easing::linear());
  EXPECT_EQ(p, Param<float>::keyframed({{10, 3.0f, Easing::linear()}}));
  keyframes_upsert_f32(p, 5, Easing::ease_out(), 1.0f);
  keyframes_upsert_f32(p, 20, Easing::linear(), 4.0f);
  keyframes_upsert_f32(p, 15, Easing::linear(), 3.5f);
  std::vector<std::int64_t> ticks;
  for (const auto& k : p.keyframe_list()) ticks.push_back(k.tick);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{5, 10, 15, 20}));
  EXPECT_TRUE(param_validate_keyframes(p).has_value());
}

TEST(ParamEdit, RemoveAndSetConstant) {
  auto p = Param<float>::keyframed({{3, 7.0f, Easing::ease_in()}});
  EXPECT_FALSE(param_remove_keyframe(p, 4));
  EXPECT_TRUE(param_remove_keyframe(p, 3));
  EXPECT_EQ(p, Param<float>::constant(7.0f));
  EXPECT_FALSE(param_remove_keyframe(p, 3));
  auto q = ramp();
  EXPECT_TRUE(param_remove_keyframe(q, 10));
  EXPECT_EQ(q.keyframe_list().size(), 2u);
  param_set_constant(q, 9.0f);
  EXPECT_EQ(q, Param<float>::constant(9.0f));
}

TEST(ParamEdit, ShiftIsAllOrNothing) {
  auto p = ramp();
  ASSERT_TRUE(param_shift_keyframes(p, -5).has_value());
  EXPECT_EQ(p, Param<float>::keyframed({{-5, 0.0f, Easing::ease_in()}, {5, 10.0f, Easing::linear()}, {15, 20.0f, Easing::ease_out()}}));
  const auto before = p;
  const auto r = param_shift_keyframes(p, std::numeric_limits<std::int64_t>::max() - 10);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "time arithmetic overflow");
  EXPECT_EQ(p, before);
  auto c = Param<float>::constant(1.0f);
  EXPECT_TRUE(param_shift_keyframes(c, std::numeric_limits<std::int64_t>::max()).has_value());
}

TEST(ParamEdit, Validate) {
  struct Case {
    Param<float> p;
    const char* error;
  };
  const Case cases[] = {
      {Param<float>::constant(1.0f), nullptr},
      {ramp(), nullptr},
      {Param<float>::keyframed({}), "invalid parameter: keyframed param with no keyframes"},
      {Param<float>::keyframed({{5, 1.0f, {}}, {5, 2.0f, {}}}), "invalid parameter: keyframes must be strictly sorted by tick"},
      {Param<float>::keyframed({{6, 1.0f, {}}, {5, 2.0f, {}}}), "invalid parameter: keyframes must be strictly sorted by tick"},
      {Param<float>::keyframed({{0, 1.0f, Easing::bezier(2.0f, 0.0f, 0.5f, 1.0f)}, {5, 2.0f, {}}}),
       "invalid parameter: bezier easing x control points must be in 0..=1"},
  };
  for (const auto& c : cases) {
    const auto r = param_validate_keyframes(c.p);
    if (c.error == nullptr) {
      EXPECT_TRUE(r.has_value());
    } else {
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error().display(), c.error);
    }
  }
}

}  // namespace
}  // namespace velmora::models
