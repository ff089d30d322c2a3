#include <gtest/gtest.h>

#include <cmath>

#include "velmora/models/effect_instance.hpp"

namespace velmora::models {
namespace {

template <class R>
std::string outcome(const R& r) {
  return r.has_value() ? std::string() : r.error().display();
}

TEST(EffectInstance, ParamAt) {
  EffectInstance glitch{"glitch", {}};
  EXPECT_EQ(effect_instance_param_at(glitch, "amount", 0.0), 0.5f);
  EXPECT_EQ(effect_instance_param_at(glitch, "seed", 0.0), 0.0f);
  EXPECT_EQ(effect_instance_param_at(glitch, "radius", 0.0), std::nullopt);
  glitch.params.emplace("amount", Param<float>::keyframed({{0, 0.2f, {}}, {10, 0.8f, {}}}));
  EXPECT_EQ(effect_instance_param_at(glitch, "amount", 20.0), 0.8f);
  EXPECT_EQ(effect_instance_param_at(glitch, "amount", -5.0), 0.2f);
  EXPECT_FLOAT_EQ(*effect_instance_param_at(glitch, "amount", 5.0), 0.5f);
  // Stored values are returned as they are, not clamped.
  glitch.params.insert_or_assign("seed", Param<float>::constant(5000.0f));
  EXPECT_EQ(effect_instance_param_at(glitch, "seed", 0.0), 5000.0f);
  EXPECT_EQ(effect_instance_param_at(EffectInstance{"nope", {}}, "amount", 0.0), std::nullopt);
}

TEST(EffectInstance, SetParam) {
  EffectInstance p{"pixelate", {}};
  EXPECT_EQ(outcome(effect_instance_set_param(p, 0, 0.5f)), "invalid parameter: size = 0.5 out of range [1, 256]");
  EXPECT_EQ(outcome(effect_instance_set_param(p, 0, NAN)), "invalid parameter: size = NaN out of range [1, 256]");
  EXPECT_EQ(outcome(effect_instance_set_param(p, 1, 2.0f)), "invalid parameter: effect 'pixelate' has no parameter at index 1");
  EXPECT_TRUE(p.params.empty());
  EXPECT_EQ(outcome(effect_instance_set_param(p, 0, 256.0f)), "");
  EXPECT_EQ(p.params.at("size"), Param<float>::constant(256.0f));
  EffectInstance blur{"gaussian_blur", {}};
  EXPECT_EQ(outcome(effect_instance_set_param(blur, 0, 70.0f)), "invalid parameter: radius = 70 out of range [0, 64]");
  EffectInstance unknown{"bogus", {}};
  EXPECT_EQ(outcome(effect_instance_set_param(unknown, 0, 1.0f)), "invalid parameter: unknown effect 'bogus'");
  EXPECT_EQ(outcome(effect_instance_def(unknown)), "invalid parameter: unknown effect 'bogus'");
}

TEST(EffectInstance, Keyframes) {
  EffectInstance g{"glow", {}};
  ASSERT_EQ(outcome(effect_instance_set_keyframe(g, 0, 12, Easing::ease_in(), 0.9f)), "");
  EXPECT_EQ(g.params.at("threshold"), Param<float>::keyframed({{12, 0.9f, Easing::ease_in()}}));
  EXPECT_EQ(outcome(effect_instance_set_keyframe(g, 1, 0, Easing::bezier(0, 0, 2, 1), 1.0f)),
            "invalid parameter: bezier easing x control points must be in 0..=1");
  EXPECT_EQ(outcome(effect_instance_set_keyframe(g, 1, 0, Easing::linear(), 5.0f)),
            "invalid parameter: intensity = 5 out of range [0, 4]");
  EXPECT_FALSE(g.params.contains("intensity"));
  const auto before = g;
  EXPECT_EQ(outcome(effect_instance_remove_keyframe(g, 0, 48)), "invalid parameter: no keyframe at tick 48 on glow.threshold");
  EXPECT_EQ(outcome(effect_instance_remove_keyframe(g, 1, 0)), "invalid parameter: no keyframe at tick 0 on glow.intensity");
  EXPECT_EQ(g, before);
  ASSERT_EQ(outcome(effect_instance_remove_keyframe(g, 0, 12)), "");
  EXPECT_EQ(g.params.at("threshold"), Param<float>::constant(0.9f));
}

TEST(EffectInstance, Validate) {
  struct Case {
    EffectInstance e;
    const char* error;
  };
  const Case cases[] = {
      {{"vignette", {}}, ""},
      {{"nope", {}}, "invalid parameter: unknown effect 'nope'"},
      {{"vignette", {{"radius", Param<float>::constant(1)}}}, "invalid parameter: effect 'vignette' has no parameter 'radius'"},
      {{"vignette", {{"amount", Param<float>::keyframed({})}}}, "invalid parameter: keyframed param with no keyframes"},
      {{"vignette", {{"amount", Param<float>::keyframed({{0, 0.5f, {}}, {4, 1.5f, {}}})}}},
       "invalid parameter: amount = 1.5 out of range [0, 1]"},
      // Entries are checked in ascending name order.
      {{"glitch", {{"seed", Param<float>::constant(-1)}, {"amount", Param<float>::constant(2)}}},
       "invalid parameter: amount = 2 out of range [0, 1]"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(effect_instance_validate(c.e)), c.error) << c.e.effect_id;
}

TEST(ClipTiming, Gain) {
  const auto one = Param<float>::constant(1.0f);
  EXPECT_EQ(clip_gain_at(0, 100, one, 10, 0), 0.0f);
  EXPECT_EQ(clip_gain_at(5, 100, one, 10, 0), 0.5f);
  EXPECT_EQ(clip_gain_at(10, 100, one, 10, 0), 1.0f);
  EXPECT_EQ(clip_gain_at(50, 100, one, 10, 0), 1.0f);
  EXPECT_FLOAT_EQ(clip_gain_at(99, 100, Param<float>::constant(0.8f), 0, 4), 0.2f);
  EXPECT_EQ(clip_gain_at(120, 100, one, 0, 4), 0.0f);
  EXPECT_FLOAT_EQ(clip_gain_at(2, 4, one, 4, 4), 0.25f);  // both ramps at once
  EXPECT_EQ(clip_gain_at(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), one, 0, 4), 1.0f);
}

TEST(ClipTiming, AnimationWindow) {
  struct Case {
    std::int64_t length;
    std::int32_t num;
    std::int32_t den;
    std::int64_t want;
  };
  const Case cases[] = {{1, 30, 1, 1},   {100, 24, 1, 12}, {100, 30000, 1001, 15}, {100, 30, 1, 15},
                        {20, 30, 1, 10}, {100, 0, 1, 50},  {7, 0, 0, 3},           {100, 30, 0, 50},
                        {100, -30, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(animation_window_ticks(c.length, c.num, c.den), c.want) << c.length << " " << c.num;
}

}  // namespace
}  // namespace velmora::models
