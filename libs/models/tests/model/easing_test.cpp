#include <gtest/gtest.h>

#include <cmath>

#include "velmora/models/param.hpp"

namespace velmora::models {
namespace {

struct ApplyCase {
  Easing easing;
  float t;
  float expected;
};

TEST(Easing, NamedCurvesAtHalf) {
  const ApplyCase cases[] = {
      {Easing::linear(), 0.5f, 0.5f},
      {Easing::ease_in(), 0.5f, 0.25f},
      {Easing::ease_out(), 0.5f, 0.75f},
      {Easing::ease_in_out(), 0.5f, 0.5f},
      {Easing::bezier(0.2f, 0.3f, 0.7f, 0.9f), 0.0f, 0.0f},
      {Easing::bezier(0.2f, 0.3f, 0.7f, 0.9f), 1.0f, 1.0f},
      {Easing::bezier(0.2f, 0.3f, 0.7f, 0.9f), -0.5f, 0.0f},
      {Easing::bezier(0.2f, 0.3f, 0.7f, 0.9f), 1.5f, 1.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(easing_apply(c.easing, c.t), c.expected);
}

TEST(Easing, BezierThirdsMatchEaseInOut) {
  const Easing b = Easing::bezier(1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f);
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    EXPECT_NEAR(easing_apply(b, t), easing_apply(Easing::ease_in_out(), t), 1e-6f) << t;
  }
}

TEST(Easing, BezierSolveFallsBackToBisection) {
  // x'(s) vanishes at 0.5; the first Newton step leaves 0..1.
  const float s = bezier_solve_x(0.4f, 1.0f, 0.0f);
  EXPECT_NEAR(s, 0.2076f, 1e-4f);
  const float cx = 3.0f;
  const float bx = 3.0f * (0.0f - 1.0f) - cx;
  const float ax = 1.0f - cx - bx;
  EXPECT_LT(std::fabs(((ax * s + bx) * s + cx) * s - 0.4f), 1e-7f);
  EXPECT_EQ(bezier_solve_x(0.0f, 0.3f, 0.6f), 0.0f);
  EXPECT_EQ(bezier_solve_x(1.0f, 0.3f, 0.6f), 1.0f);
}

TEST(Easing, Integrals) {
  const ApplyCase at_one[] = {
      {Easing::linear(), 1.0f, 0.5f},
      {Easing::ease_in(), 1.0f, 1.0f / 3.0f},
      {Easing::ease_out(), 1.0f, 2.0f / 3.0f},
      {Easing::ease_in_out(), 1.0f, 0.5f},
      {Easing::linear(), -1.0f, 0.0f},
      {Easing::ease_in(), 3.0f, 1.0f / 3.0f},
  };
  for (const auto& c : at_one) EXPECT_NEAR(easing_integral(c.easing, c.t), c.expected, 1e-7f);
  // Simpson's rule on a Bezier that equals EaseInOut.
  EXPECT_NEAR(easing_integral(Easing::bezier(1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f), 1.0f), 0.5f, 1e-5f);
  EXPECT_EQ(easing_integral(Easing::bezier(0.1f, 0.2f, 0.3f, 0.4f), 0.0f), 0.0f);
}

TEST(Easing, Validate) {
  const float inf = INFINITY;
  struct Case {
    Easing e;
    const char* error;  // nullptr when valid
  };
  const Case cases[] = {
      {Easing::ease_in(), nullptr},
      {Easing::bezier(0.0f, -2.0f, 1.0f, 3.0f), nullptr},
      {Easing::bezier(NAN, 0.0f, 1.0f, 1.0f), "invalid parameter: bezier easing has non-finite control point"},
      {Easing::bezier(0.5f, inf, 0.5f, 1.0f), "invalid parameter: bezier easing has non-finite control point"},
      {Easing::bezier(1.5f, 0.0f, 0.5f, 1.0f), "invalid parameter: bezier easing x control points must be in 0..=1"},
      {Easing::bezier(0.5f, 0.0f, -0.1f, 1.0f), "invalid parameter: bezier easing x control points must be in 0..=1"},
  };
  for (const auto& c : cases) {
    const auto r = easing_validate(c.e);
    if (c.error == nullptr) {
      EXPECT_TRUE(r.has_value());
    } else {
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error().display(), c.error);
    }
  }
}

TEST(Easing, SubsegmentSimpleCases) {
  EXPECT_EQ(easing_subsegment(Easing::linear(), 0.2f, 0.7f).value(), Easing::linear());
  const Easing b = Easing::bezier(0.1f, 0.9f, 0.4f, 0.2f);
  EXPECT_EQ(easing_subsegment(b, 0.0f, 1.0f).value(), b);
  // A nearly flat start of EaseIn is Linear.
  EXPECT_EQ(easing_subsegment(Easing::ease_in(), 0.0f, 0.0001f).value(), Easing::linear());
}

TEST(Easing, SubsegmentErrors) {
  const char* bounds = "invalid parameter: easing subsegment must satisfy 0 <= from < to <= 1";
  const std::pair<float, float> bad[] = {{0.5f, 0.5f}, {0.6f, 0.5f}, {-0.1f, 0.5f}, {0.2f, 1.1f}, {1.0f, 1.0f},
                                         {NAN, 0.5f}};
  for (const auto& [from, to] : bad) {
    const auto r = easing_subsegment(Easing::ease_in(), from, to);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), bounds);
  }
}

TEST(Easing, SubsegmentReproducesCurveOnPiece) {
  // EaseIn over (0.5, 1): values 0.25..1. The piece, rescaled onto that range, follows t*t.
  const auto piece = easing_subsegment(Easing::ease_in(), 0.5f, 1.0f);
  ASSERT_TRUE(piece.has_value());
  EXPECT_EQ(piece->kind, EasingKind::Bezier);
  for (int i = 0; i <= 20; ++i) {
    const float u = static_cast<float>(i) / 20.0f;
    const float t = 0.5f + 0.5f * u;
    const float expected = (t * t - 0.25f) / 0.75f;
    EXPECT_NEAR(easing_apply(*piece, u), expected, 1e-6f) << u;
  }
}

TEST(Easing, LerpRgba) {
  const Rgba black{0, 0, 0, 0};
  const Rgba white{255, 255, 255, 255};
  EXPECT_EQ(lerp_rgba(black, white, 0.5f), (Rgba{128, 128, 128, 128}));  // 127.5 rounds away from zero
  EXPECT_EQ(lerp_rgba(black, white, 2.0f), white);
  EXPECT_EQ(lerp_rgba(white, black, 2.0f), black);
  EXPECT_EQ(lerp_rgba(Rgba{10, 20, 30, 40}, Rgba{20, 40, 60, 80}, 0.25f), (Rgba{13, 25, 38, 50}));
  EXPECT_EQ(lerp_rgba(black, white, NAN), black);
}

}  // namespace
}  // namespace velmora::models
