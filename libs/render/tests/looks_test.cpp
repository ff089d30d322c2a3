#include <gtest/gtest.h>

#include <cmath>

#include "velmora/render/scene.hpp"

namespace velmora::render {
namespace {

struct GradeCase {
  const char* name;
  std::optional<models::Filter> filter;
  models::ColorAdjustments adjust;
  std::optional<ClipGrade> expected;
};

TEST(ClipGrade, FoldsFilterPresetsWithAdjustments) {
  const GradeCase cases[] = {
      {"nothing", std::nullopt, {}, std::nullopt},
      {"mono over saturation", models::Filter{"mono", 1.0f}, {0, 0, 0.5f, 0, 0}, ClipGrade{0, 0.1f, -0.5f, 0, 0, 0}},
      {"noir at half", models::Filter{"noir", 0.5f}, {}, ClipGrade{-0.025f, 0.175f, -0.5f, 0, 0, 0}},
      {"adjustment clamped first", models::Filter{"vivid", 1.0f}, {0, 0, 3.0f, 0, 0}, ClipGrade{0, 0.15f, 1.0f, 0, 0, 0}},
      {"unknown id", models::Filter{"sepia", 1.0f}, {0.2f, 0, 0, 0, 0}, ClipGrade{0.2f, 0, 0, 0, 0, 0}},
      {"intensity above 1", models::Filter{"cool", 2.0f}, {}, ClipGrade{0, 0, 0, 0, -0.4f, 0}},
      {"negative intensity", models::Filter{"cool", -1.0f}, {}, std::nullopt},
      {"nan intensity", models::Filter{"warm", NAN}, {}, std::nullopt},
      {"tint from sunset", models::Filter{"sunset", 1.0f}, {}, ClipGrade{0, 0, 0.15f, 0, 0.5f, 0.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto g = resolve_clip_grade(c.filter ? &*c.filter : nullptr, c.adjust);
    ASSERT_EQ(g.has_value(), c.expected.has_value());
    if (!g) continue;
    EXPECT_FLOAT_EQ(g->brightness, c.expected->brightness);
    EXPECT_FLOAT_EQ(g->contrast, c.expected->contrast);
    EXPECT_FLOAT_EQ(g->saturation, c.expected->saturation);
    EXPECT_FLOAT_EQ(g->temperature, c.expected->temperature);
    EXPECT_FLOAT_EQ(g->tint, c.expected->tint);
  }
}

models::Clip clip_of(std::int64_t length) {
  models::Clip c;
  c.timeline = {core::RationalTime(0, {30, 1}), core::RationalTime(length, {30, 1})};
  return c;
}

TransformSample at(const models::Clip& c, std::int64_t k) {
  return apply_clip_animations(c, TransformSample{}, k, 30, 1, static_cast<double>(k));
}

TEST(ClipAnimations, EntranceAndExitWindowsOfAShortClip) {
  auto c = clip_of(10);  // window = min(5, 15) = 5 ticks
  c.animation_in = models::AnimationRef{"fade_in"};
  c.animation_out = models::AnimationRef{"fade_out"};
  EXPECT_FLOAT_EQ(at(c, 0).opacity, 0.0f);
  EXPECT_LT(at(c, 4).opacity, 1.0f);
  EXPECT_FLOAT_EQ(at(c, 5).opacity, 1.0f);  // exit starts at q = 0
  EXPECT_FLOAT_EQ(at(c, 9).opacity, 0.0f);  // last tick reaches q = 1

  auto slide = clip_of(120);
  slide.animation_in = models::AnimationRef{"slide_up"};
  const auto s0 = at(slide, 0);
  EXPECT_FLOAT_EQ(s0.position[1], 0.18f);
  EXPECT_FLOAT_EQ(s0.opacity, 0.0f);
  EXPECT_FLOAT_EQ(at(slide, 15).position[1], 0.0f);  // past the 15-tick window

  auto spin = clip_of(120);
  spin.animation_in = models::AnimationRef{"spin_in"};
  EXPECT_FLOAT_EQ(at(spin, 0).rotation, -360.0f);
  EXPECT_FLOAT_EQ(at(spin, 0).scale, 0.5f);
}

TEST(ClipAnimations, ComboReplacesEntranceAndExit) {
  auto c = clip_of(120);
  c.animation_in = models::AnimationRef{"fade_in"};
  c.animation_combo = models::AnimationRef{"typewriter"};
  EXPECT_FLOAT_EQ(at(c, 0).opacity, 1.0f);   // entrance ignored
  EXPECT_FLOAT_EQ(at(c, 26).opacity, 0.2f);  // phase 26/30 ≥ 0.85
  c.animation_combo = models::AnimationRef{"no_such"};
  EXPECT_FLOAT_EQ(at(c, 26).opacity, 1.0f);
}

TEST(ClipAnimations, OpacityAboveOneIsBroughtDown) {
  auto c = clip_of(120);
  c.animation_in = models::AnimationRef{"unknown"};
  TransformSample s;
  s.opacity = 1.4f;
  EXPECT_FLOAT_EQ(apply_clip_animations(c, s, 0, 30, 1, 0.0).opacity, 1.0f);
  c.animation_in.reset();
  EXPECT_FLOAT_EQ(apply_clip_animations(c, s, 0, 30, 1, 0.0).opacity, 1.4f);  // no preset: unchanged
}

}  // namespace
}  // namespace velmora::render
