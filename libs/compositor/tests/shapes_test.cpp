#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "velmora/compositor/shapes.hpp"

namespace velmora::compositor {
namespace {

RasterPathPoint corner(float x, float y) { return {{x, y}, {x, y}, {x, y}}; }

RasterPath square(float side, bool closed = true) {
  return {{corner(0, 0), corner(side, 0), corner(side, side), corner(0, side)}, closed};
}

std::array<std::uint8_t, 4> px(const core::RgbaImage& img, std::uint32_t x, std::uint32_t y) {
  const auto* p = img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool all_transparent(const core::RgbaImage& img) {
  for (std::size_t i = 3; i < img.pixels.size(); i += 4) {
    if (img.pixels[i] != 0) return false;
  }
  return true;
}

const Rgba8 kRed{255, 0, 0, 255};

TEST(ShapePath, FilledSquareIsInsetByTheMargin) {
  auto cache = shape_cache_new();
  const auto img = rasterize_shape_path(cache, square(100), {std::nullopt, kRed}, 1.0f);
  ASSERT_EQ(img.width, 104u);
  ASSERT_EQ(img.height, 104u);
  EXPECT_EQ(px(img, 1, 1)[3], 0);
  EXPECT_EQ(px(img, 2, 2), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 101, 101), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 102, 50)[3], 0);
}

TEST(ShapePath, StrokeIsCentredOnTheEdgesWithRoundedOuterCorners) {
  auto cache = shape_cache_new();
  const ShapeRasterStyle style{ShapeStrokeStyle{{0, 0, 255, 255}, 10.0f}, kRed};
  const auto img = rasterize_shape_path(cache, square(100), style, 1.0f);
  ASSERT_EQ(img.width, 114u);
  ASSERT_EQ(img.height, 114u);
  // The outline lies 7 pixels in; the stroke covers 2..12 on each side.
  EXPECT_EQ(px(img, 57, 2), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 57, 11), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 57, 13), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 57, 1)[3], 0);
  EXPECT_EQ(px(img, 2, 2)[3], 0);  // a mitred corner would cover this pixel
}

TEST(ShapePath, TransparentAndEmptyResults) {
  auto cache = shape_cache_new();
  const auto nan = std::numeric_limits<float>::quiet_NaN();
  // An open path is never filled: a transparent bitmap of its bounds plus the margin.
  const auto open = rasterize_shape_path(cache, square(50, false), {std::nullopt, kRed}, 1.0f);
  EXPECT_EQ(open.width, 54u);
  EXPECT_TRUE(all_transparent(open));
  for (float width : {0.0f, -3.0f, nan}) {
    const auto img = rasterize_shape_path(cache, square(20), {ShapeStrokeStyle{kRed, width}, std::nullopt}, 1.0f);
    EXPECT_EQ(img.width, 24u) << width;
    EXPECT_TRUE(all_transparent(img)) << width;
  }
  EXPECT_EQ(rasterize_shape_path(cache, square(20), {}, 1.0f).width, 0u);
  EXPECT_EQ(rasterize_shape_path(cache, {{corner(1, 1)}, true}, {std::nullopt, kRed}, 1.0f).width, 0u);
  auto bad = square(20);
  bad.points[2].anchor[0] = std::numeric_limits<float>::infinity();
  EXPECT_EQ(rasterize_shape_path(cache, bad, {std::nullopt, kRed}, 1.0f).width, 0u);
  auto huge = square(1e30f);
  EXPECT_EQ(rasterize_shape_path(cache, huge, {std::nullopt, kRed}, 1.0f).width, 0u);
}

TEST(ShapePath, HandlesCurveOnlyTheirOwnSegmentAndWidenTheBounds) {
  auto cache = shape_cache_new();
  const RasterPath straight{{corner(0, 0), corner(40, 0)}, false};
  const ShapeRasterStyle stroke{ShapeStrokeStyle{kRed, 2.0f}, std::nullopt};
  EXPECT_EQ(rasterize_shape_path(cache, straight, stroke, 1.0f).height, 6u);  // 0 + 2·(1 + 2)
  RasterPath curved = straight;
  curved.points[0].handle_out = {10.0f, 30.0f};  // control point far below the drawn curve
  const auto img = rasterize_shape_path(cache, curved, stroke, 1.0f);
  EXPECT_EQ(img.height, 36u);
  EXPECT_EQ(img.width, 46u);
  // A handle_in on the first point belongs to no segment of an open path.
  RasterPath unused = straight;
  unused.points[0].handle_in = {10.0f, 30.0f};
  EXPECT_EQ(rasterize_shape_path(cache, unused, stroke, 1.0f).height, 6u);
}

TEST(ShapePath, ScaleMultipliesCoordinatesAndStrokeAndFallsBackToOne) {
  auto cache = shape_cache_new();
  const ShapeRasterStyle style{ShapeStrokeStyle{kRed, 4.0f}, kRed};
  EXPECT_EQ(rasterize_shape_path(cache, square(30), style, 2.0f).width, 60u + 8u + 4u);
  for (float s : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(rasterize_shape_path(cache, square(30), style, s).width, 30u + 4u + 4u) << s;
  }
}

TEST(ShapePath, ConvertsToStraightAlpha) {
  auto cache = shape_cache_new();
  const auto img = rasterize_shape_path(cache, square(10), {std::nullopt, Rgba8{200, 100, 50, 128}}, 1.0f);
  const auto p = px(img, 7, 7);
  EXPECT_EQ(p[3], 128);
  EXPECT_NEAR(p[0], 200, 1);
  EXPECT_NEAR(p[1], 100, 1);
  EXPECT_NEAR(p[2], 50, 1);
}

TEST(ShapePath, CacheReturnsCopiesAndEmptiesWhenFull) {
  auto cache = shape_cache_new();
  const ShapeRasterStyle style{std::nullopt, kRed};
  auto first = rasterize_shape_path(cache, square(10), style, 1.0f);
  first.pixels[0] = 99;  // the caller owns its copy
  EXPECT_EQ(rasterize_shape_path(cache, square(10), style, 1.0f).pixels[0], 0);
  EXPECT_EQ(cache.size(), 1u);
  // Scale 0 and 1 draw alike but are different keys.
  (void)rasterize_shape_path(cache, square(10), style, 0.0f);
  EXPECT_EQ(cache.size(), 2u);
  for (int i = 0; cache.size() < kShapeCacheLimit; ++i) {
    (void)rasterize_shape_path(cache, square(static_cast<float>(11 + i)), style, 1.0f);
  }
  (void)rasterize_shape_path(cache, square(500), style, 1.0f);
  EXPECT_EQ(cache.size(), 1u);
}

TEST(SdfParamsPolygon, FewerThanThreeSidesIsATriangle) {
  for (std::uint32_t sides : {0u, 1u, 2u, 3u}) {
    const auto p = SdfParams::polygon(sides, 2.0f);
    EXPECT_EQ(p.kind, 2u);
    EXPECT_EQ(p.points, 3u);
    EXPECT_FLOAT_EQ(p.inner_fraction, std::cos(3.14159274f / 3.0f));
    EXPECT_EQ(p.corner_radius, 2.0f);
  }
  EXPECT_EQ(SdfParams::polygon(6, 0.0f).points, 6u);
  EXPECT_FLOAT_EQ(SdfParams::polygon(6, 0.0f).inner_fraction, std::cos(3.14159274f / 6.0f));
}

}  // namespace
}  // namespace velmora::compositor
