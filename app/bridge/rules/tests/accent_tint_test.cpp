#include "velmora/bridge/rules/accent_tint.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velmora::bridge::rules {
namespace {

::testing::AssertionResult near(Rgba8 actual, Rgba8 expected, int tolerance = 1) {
  const auto d = [](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}); };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
      d(actual.b, expected.b) <= tolerance && actual.a == expected.a) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << int{actual.r} << "," << int{actual.g} << "," << int{actual.b}
                                       << "," << int{actual.a} << " want " << int{expected.r} << ","
                                       << int{expected.g} << "," << int{expected.b} << "," << int{expected.a};
}

TEST(Oklch, RoundTripsSrgbColours) {
  for (Rgba8 c : {Rgba8{0, 0, 0, 255}, Rgba8{255, 255, 255, 255}, Rgba8{255, 205, 96, 255}, Rgba8{184, 95, 0, 255},
                  Rgba8{18, 22, 31, 128}, Rgba8{0, 229, 199, 255}}) {
    EXPECT_TRUE(near(from_oklch(to_oklch(c)), c));
  }
}

TEST(Oklch, KnownValues) {
  // White is lightness 1 without chroma; pure red is OKLCH(0.628, 0.258, 29.2°).
  const Oklch white = to_oklch(Rgba8{255, 255, 255, 255});
  EXPECT_NEAR(white.l, 1.0, 1e-4);
  EXPECT_NEAR(white.c, 0.0, 1e-4);
  const Oklch red = to_oklch(Rgba8{255, 0, 0, 255});
  EXPECT_NEAR(red.l, 0.628, 1e-3);
  EXPECT_NEAR(red.c, 0.258, 1e-3);
  EXPECT_NEAR(red.h, 29.23, 0.05);
}

TEST(TintWithAccent, ATransparentAccentLeavesTheBaseAsItIsAlphaIncluded) {
  EXPECT_EQ(tint_with_accent(Rgba8{255, 205, 96, 255}, Rgba8{0, 120, 215, 0}), (Rgba8{255, 205, 96, 255}));
  EXPECT_EQ(tint_with_accent(Rgba8{10, 20, 30, 40}, Rgba8{}), (Rgba8{10, 20, 30, 40}));
}

TEST(TintWithAccent, AGreyAccentGivesAGreyOfTheBaseLightness) {
  const Rgba8 base{255, 205, 96, 255};
  const Rgba8 out = tint_with_accent(base, Rgba8{128, 128, 128, 255});
  EXPECT_EQ(out.r, out.g);
  EXPECT_EQ(out.g, out.b);
  EXPECT_NEAR(to_oklch(out).l, to_oklch(base).l, 0.01);
}

TEST(TintWithAccent, KeepsLightnessTakesHueAndChromaAndIsOpaque) {
  const Rgba8 base{184, 95, 0, 77};  // translucent base
  const Rgba8 accent{0, 120, 215, 255};
  const Rgba8 out = tint_with_accent(base, accent);
  EXPECT_EQ(out.a, 255);
  const Oklch o = to_oklch(out);
  EXPECT_NEAR(o.l, to_oklch(base).l, 0.01);
  // Where the accent's chroma fits at that lightness, the hue comes through (channels clamped
  // otherwise); the result is blue, not orange.
  EXPECT_GT(out.b, out.r);
}

TEST(TintWithAccent, OutOfGamutResultsAreClampedPerChannel) {
  // Pure blue's chroma at the lightness of near-white leaves the sRGB gamut: the blue channel
  // overshoots and is held at 255, giving a light blue.
  const Oklch wanted{to_oklch(Rgba8{250, 250, 250, 255}).l, to_oklch(Rgba8{0, 0, 255, 255}).c,
                     to_oklch(Rgba8{0, 0, 255, 255}).h, 1.0};
  const Rgba8 out = tint_with_accent(Rgba8{250, 250, 250, 255}, Rgba8{0, 0, 255, 255});
  EXPECT_EQ(out, from_oklch(wanted));
  EXPECT_EQ(out.a, 255);
  EXPECT_EQ(out.b, 255);
  EXPECT_LT(out.r, out.b);
}

}  // namespace
}  // namespace velmora::bridge::rules
