#include <gtest/gtest.h>

#include <cmath>

#include "velmora/models/clip.hpp"

namespace velmora::models {
namespace {

// "" when the result is a success, else the error's display text.
template <class R>
std::string outcome(const R& r) {
  return r.has_value() ? std::string() : r.error().display();
}

TEST(Transform, EvaluatesAllFive) {
  AnimatedTransform t;
  EXPECT_EQ(animated_transform_at(t, 5), (TransformValues{0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f}));
  param_upsert_keyframe(t.scale, 0, 1.0f, Easing::linear());
  param_upsert_keyframe(t.scale, 10, 2.0f, Easing::linear());
  EXPECT_FLOAT_EQ(animated_transform_at(t, 5).scale, 1.5f);
  EXPECT_FLOAT_EQ(animated_transform_at_time(t, 2.5).scale, 1.25f);
}

TEST(Transform, ValidateValues) {
  const TransformValues ok{};
  struct Case {
    TransformValues v;
    const char* error;
  };
  TransformValues nan_rot = ok;
  nan_rot.rotation = NAN;
  TransformValues zero_scale = ok;
  zero_scale.scale = 0.0f;
  TransformValues high_opacity = ok;
  high_opacity.opacity = 1.01f;
  const Case cases[] = {{ok, ""},
                        {nan_rot, "invalid transform: non-finite component"},
                        {zero_scale, "invalid transform: scale must be positive"},
                        {high_opacity, "invalid transform: opacity must be in 0..=1"}};
  for (const auto& c : cases) EXPECT_EQ(outcome(transform_values_validate(c.v)), c.error);
}

TEST(Transform, SetConstantsAndAtTick) {
  AnimatedTransform t;
  param_upsert_keyframe(t.rotation, 0, 0.0f, Easing::ease_in());
  const TransformValues v{1.0f, 2.0f, 0.0f, 0.0f, 3.0f, 45.0f, 0.5f};
  AnimatedTransform at = t;
  animated_transform_set_at_tick(at, 10, v);
  EXPECT_EQ(at.position, Param<Vec2>::constant({1.0f, 2.0f}));
  ASSERT_TRUE(at.rotation.is_keyframed());
  EXPECT_EQ(at.rotation.keyframe_list().back(), (Keyframe<float>{10, 45.0f, Easing::linear()}));
  animated_transform_set_constants(t, v);
  EXPECT_EQ(animated_transform_at(t, 99), v);
  EXPECT_TRUE(t.rotation.is_constant());
}

TEST(Transform, SingleParameterRules) {
  struct Case {
    ClipParam param;
    ParamValue value;
    const char* error;
  };
  const Case cases[] = {
      {ClipParam::of(ClipParamKind::Position), ParamValue::vec2(1.0f, 2.0f), ""},
      {ClipParam::of(ClipParamKind::Position), ParamValue::scalar(1.0f), "invalid parameter: expected a vec2 value"},
      {ClipParam::of(ClipParamKind::Position), ParamValue::vec2(NAN, 2.0f), "invalid transform: non-finite component"},
      {ClipParam::of(ClipParamKind::AnchorPoint), ParamValue::vec2(INFINITY, 2.0f), "invalid transform: non-finite anchor"},
      {ClipParam::of(ClipParamKind::Scale), ParamValue::vec2(1.0f, 1.0f), "invalid parameter: expected a scalar value"},
      {ClipParam::of(ClipParamKind::Scale), ParamValue::scalar(-1.0f), "invalid transform: scale must be positive"},
      {ClipParam::of(ClipParamKind::Rotation), ParamValue::scalar(NAN), "invalid transform: non-finite component"},
      {ClipParam::of(ClipParamKind::Opacity), ParamValue::scalar(1.5f), "invalid transform: opacity must be in 0..=1"},
      {ClipParam::of(ClipParamKind::Speed), ParamValue::scalar(1.0f),
       "invalid parameter: parameter is not a clip transform property"},
      {ClipParam::effect_param(0, 0), ParamValue::vec2(1.0f, 1.0f),
       "invalid parameter: parameter is not a clip transform property"},
  };
  for (const auto& c : cases) {
    AnimatedTransform t;
    EXPECT_EQ(outcome(animated_transform_set_constant(t, c.param, c.value)), c.error) << clip_param_debug(c.param);
    EXPECT_EQ(outcome(animated_transform_set_keyframe(t, c.param, 3, c.value, Easing::linear())), c.error);
  }
}

TEST(Transform, KeyframeEditsAndEasingFirst) {
  AnimatedTransform t;
  const auto scale = ClipParam::of(ClipParamKind::Scale);
  EXPECT_EQ(outcome(animated_transform_set_keyframe(t, scale, 0, ParamValue::scalar(-1.0f),
                                                    Easing::bezier(1.5f, 0.0f, 0.5f, 1.0f))),
            "invalid parameter: bezier easing x control points must be in 0..=1");
  ASSERT_TRUE(animated_transform_set_keyframe(t, scale, 48, ParamValue::scalar(2.0f), Easing::ease_in()).has_value());
  EXPECT_EQ(t.scale, Param<float>::keyframed({{48, 2.0f, Easing::ease_in()}}));
  EXPECT_EQ(outcome(animated_transform_remove_keyframe(t, scale, 0)), "invalid parameter: no Scale keyframe at tick 0");
  EXPECT_EQ(outcome(animated_transform_remove_keyframe(t, ClipParam::of(ClipParamKind::Position), 48)),
            "invalid parameter: no Position keyframe at tick 48");
  ASSERT_TRUE(animated_transform_remove_keyframe(t, scale, 48).has_value());
  EXPECT_EQ(t.scale, Param<float>::constant(2.0f));
  EXPECT_EQ(outcome(animated_transform_remove_keyframe(t, ClipParam::of(ClipParamKind::Volume), 0)),
            "invalid parameter: parameter is not a clip transform property");
}

TEST(Transform, ShiftStopsAtFirstOverflow) {
  AnimatedTransform t;
  param_upsert_keyframe(t.position, 5, Vec2{}, Easing::linear());
  param_upsert_keyframe(t.opacity, std::numeric_limits<std::int64_t>::max() - 1, 1.0f, Easing::linear());
  EXPECT_EQ(outcome(animated_transform_shift_keyframes(t, 10)), "time arithmetic overflow");
  EXPECT_EQ(t.position, Param<Vec2>::keyframed({{15, Vec2{}, Easing::linear()}}));  // shifted before the failure
}

TEST(ClipLocalTick, Clamped) {
  Clip c;
  c.timeline = core::TimeRange({100, {30, 1}}, {10, {30, 1}});
  const std::pair<std::int64_t, std::int64_t> cases[] = {{95, 0}, {104, 4}, {200, 9}, {100, 0}};
  for (const auto& [tick, want] : cases) EXPECT_EQ(clip_local_tick_clamped(c, tick), want) << tick;
  c.timeline.duration.value = 0;
  EXPECT_EQ(clip_local_tick_clamped(c, 150), 0);
  c.timeline.start.value = std::numeric_limits<std::int64_t>::min();
  c.timeline.duration.value = 10;
  EXPECT_EQ(clip_local_tick_clamped(c, std::numeric_limits<std::int64_t>::max()), 9);
}

TEST(Looks, Checks) {
  struct Case {
    ModelResult<void> result;
    const char* error;
  };
  const Case cases[] = {
      {crop_rect_validate({0, 0, 1, 1}), ""},
      {crop_rect_validate({0, 0, 0.01f, 1}), ""},
      {crop_rect_validate({0, 0, 0.0099f, 1}), "invalid parameter: crop: kept region must be at least 0.01 per axis"},
      {crop_rect_validate({0.5f, 0, 0.5f, 1}), ""},
      {crop_rect_validate({0.5f, 0, 0.51f, 1}), "invalid parameter: crop: kept region must lie inside the frame"},
      {crop_rect_validate({-0.1f, 0, 0.5f, 1}), "invalid parameter: crop: kept region must lie inside the frame"},
      {crop_rect_validate({NAN, 0, 0.5f, 1}), "invalid parameter: crop: non-finite component"},
      {chroma_key_validate({{0, 255, 0}, 1.5f, 0}), "invalid parameter: chroma strength = 1.5 out of range [0, 1]"},
      {chroma_key_validate({{0, 255, 0}, 0.5f, -3}), "invalid parameter: chroma shadow = -3 out of range [0, 1]"},
      {filter_validate({"warm", 0.8f}), ""},
      {filter_validate({"Warm", 0.8f}), "invalid parameter: unknown filter 'Warm'"},
      {filter_validate({"warm", 2}), "invalid parameter: filter intensity = 2 out of range [0, 1]"},
      {lut_validate({"   ", 5}), "invalid parameter: empty LUT path"},
      {lut_validate({"\u3000a.cube", NAN}), "invalid parameter: LUT intensity = NaN out of range [0, 1]"},
      {color_adjustments_validate({0, 0, 0, 1, 0}), ""},
      {color_adjustments_validate({0, 0, 0, -1.5f, 0}), "invalid parameter: exposure = -1.5 out of range [-1, 1]"},
      {color_adjustments_validate({INFINITY, 0, 0, 0, 0}), "invalid parameter: brightness = inf out of range [-1, 1]"},
      {mask_feather_validate(0.01f), ""},
      {mask_feather_validate(1.01f), "invalid parameter: mask feather = 1.01 out of range [0, 1]"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.result), c.error);
}

TEST(Looks, BlankTextUsesUnicodeWhiteSpace) {
  EXPECT_TRUE(is_blank_text(""));
  EXPECT_TRUE(is_blank_text(" \t\n\u00a0\u2003\u3000"));
  EXPECT_FALSE(is_blank_text(" a "));
  EXPECT_FALSE(is_blank_text("\u200b"));  // zero-width space is not White_Space
}

TEST(ClipRecord, Defaults) {
  const Clip c;
  EXPECT_EQ(c.speed, core::Rational(1, 1));
  EXPECT_TRUE(c.speed_curve.is_constant_of(1.0f));
  EXPECT_TRUE(c.volume.is_constant_of(1.0f));
  EXPECT_TRUE(c.preserve_pitch);
  EXPECT_EQ(c.crop, (CropRect{0, 0, 1, 1}));
  EXPECT_TRUE(c.adjust.is_default());
  EXPECT_FLOAT_EQ(Filter{}.intensity, 0.8f);
  EXPECT_EQ(c.transform, AnimatedTransform{});
}

}  // namespace
}  // namespace velmora::models
