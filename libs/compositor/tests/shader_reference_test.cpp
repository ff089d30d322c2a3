// The CPU model of the shader maths against values worked out by hand, and the uniform packing
// the GPU receives. The rendered frames are compared with the same model elsewhere.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shader_reference.hpp"
#include "uniforms.hpp"

namespace velmora::compositor {
namespace {

using ref::V3;
using ref::V4;

constexpr V4 kOn{0, 0, 0, 1};
constexpr V4 kOff{0, 0, 0, 0};

void expect_rgb(V3 got, V3 want, float tol = 1e-5f) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << "channel " << i;
}

TEST(ShaderMaths, YuvRangesAndClamping) {
  for (const auto& k : {detail::yuv_coefficients(0), detail::yuv_coefficients(1), detail::yuv_coefficients(2)}) {
    expect_rgb(ref::yuv_to_rgb(16.0f / 255, 128.0f / 255, 128.0f / 255, k[0], k[1], false), {0, 0, 0});
    expect_rgb(ref::yuv_to_rgb(1.0f, 128.0f / 255, 128.0f / 255, k[0], k[1], true), {1, 1, 1});
    // Headroom is clamped, never wrapped.
    expect_rgb(ref::yuv_to_rgb(2.0f / 255, 128.0f / 255, 128.0f / 255, k[0], k[1], false), {0, 0, 0});
    expect_rgb(ref::yuv_to_rgb(250.0f / 255, 128.0f / 255, 128.0f / 255, k[0], k[1], false), {1, 1, 1});
  }
  // BT.709 limited-range pure red.
  expect_rgb(ref::yuv_to_rgb(63.0f / 255, 102.0f / 255, 240.0f / 255, 0.2126f, 0.0722f, false), {1.0f, 0.0f, 0.0f},
             0.02f);
  EXPECT_EQ(detail::yuv_coefficients(1), (std::array<float, 2>{0.299f, 0.114f}));
  EXPECT_EQ(detail::yuv_coefficients(2), (std::array<float, 2>{0.2627f, 0.0593f}));
  EXPECT_EQ(detail::yuv_coefficients(4), (std::array<float, 2>{0.2126f, 0.0722f}));
}

TEST(ShaderMaths, Grade) {
  const V3 c{0.8f, 0.3f, 0.1f};
  expect_rgb(ref::grade(c, {0.5f, 1.0f, 1.0f, 0.0f}, {1, 1, 1, 0}), c);  // disabled
  const float luma = 0.2126f * 0.8f + 0.7152f * 0.3f + 0.0722f * 0.1f;
  expect_rgb(ref::grade(c, {0, 0, -1.0f, 1}, kOff), {luma, luma, luma});
  expect_rgb(ref::grade(c, {0, -1.0f, 0.7f, 1}, kOff), {0.5f, 0.5f, 0.5f});
  expect_rgb(ref::grade(c, {0.4f, 0, 0, 1}, kOff), {0.9f, 0.4f, 0.2f});
  expect_rgb(ref::grade(c, {0, 0, 0, 1}, {0.5f, 0, 0, 0}), {1.0f, 0.6f, 0.2f});        // exposure ×2, red clamped
  expect_rgb(ref::grade(c, {0, 0, 0, 1}, {0, 0.4f, -0.4f, 0}), {0.9f, 0.2f, 0.0f});    // warm, magenta
}

TEST(ShaderMaths, ChromaKey) {
  EXPECT_FLOAT_EQ(ref::chroma_alpha({0, 1, 0}, {0, 1, 0}, 0.5f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(ref::chroma_alpha({1, 0, 1}, {0, 1, 0}, 0.5f, 0.0f), 1.0f);
  // The shadow term lets dark pixels near the key survive partly.
  EXPECT_NEAR(ref::chroma_alpha({0, 0.1f, 0}, {0, 0.1f, 0}, 0.5f, 1.0f), 1.0f - 0.7152f * 0.1f, 1e-5f);
}

TEST(ShaderMaths, MasksAndTheirFeather) {
  const ref::V2 half{50, 20};
  EXPECT_FLOAT_EQ(ref::mask_alpha({0, 0}, half, 0, 0, 0), 0.5f);
  EXPECT_FLOAT_EQ(ref::mask_alpha({1, 0}, half, 0, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(ref::mask_alpha({-1, 0}, half, 0, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(ref::mask_alpha({1, 0}, half, 0, 0, 1), 0.0f);  // inverted
  EXPECT_FLOAT_EQ(ref::mask_alpha({-1, 0}, half, 1, 0, 0), 1.0f);  // mirror keeps the left
  EXPECT_FLOAT_EQ(ref::mask_alpha({0, 0}, half, 2, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(ref::mask_alpha({49, 19}, half, 2, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(ref::mask_alpha({49, 19}, half, 3, 0, 0), 1.0f);
  // Feather widens the ramp: 1 + 0.5 × 20 pixels.
  EXPECT_NEAR(ref::mask_alpha({5.5f, 0}, half, 0, 0.5f, 0), 0.75f, 1e-5f);
  for (int kind : {4, 5, 9}) {
    EXPECT_FLOAT_EQ(ref::mask_alpha({0, 0}, half, kind, 0, 0), 1.0f) << kind;
    EXPECT_FLOAT_EQ(ref::mask_alpha({49, -19}, half, kind, 0, 0), 0.0f) << kind;
  }
}

TEST(ShaderMaths, SignedDistances) {
  EXPECT_FLOAT_EQ(ref::sd_round_box({0, 0}, {10, 5}, 0), -5.0f);
  EXPECT_FLOAT_EQ(ref::sd_round_box({13, 9}, {10, 5}, 0), 5.0f);
  EXPECT_NEAR(ref::sd_round_box({10, 5}, {10, 5}, 2), std::sqrt(8.0f) - 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ref::sd_ellipse({0, 0}, {10, 5}), -5.0f);
  EXPECT_NEAR(ref::sd_ellipse({10, 0}, {10, 5}), 0.0f, 1e-5f);
  EXPECT_NEAR(ref::sd_capsule({0, 3}, {20, 3}), 0.0f, 1e-6f);
  EXPECT_NEAR(ref::sd_capsule({23, 0}, {20, 3}), 3.0f, 1e-5f);
  // Star: the top spike tip lies on the outline; the centre is inside; clamps of points.
  EXPECT_NEAR(ref::sd_star({0, -10}, {10, 10}, 5, 0.5f, 0), 0.0f, 1e-5f);
  EXPECT_LT(ref::sd_star({0, 0}, {10, 10}, 5, 0.5f, 0), 0.0f);
  EXPECT_FLOAT_EQ(ref::sd_star({3, 4}, {10, 10}, 2, 0.5f, 0), ref::sd_star({3, 4}, {10, 10}, 3, 0.5f, 0));
  EXPECT_FLOAT_EQ(ref::sd_star({3, 4}, {10, 10}, 25, 0.5f, 0), ref::sd_star({3, 4}, {10, 10}, 20, 0.5f, 0));
  EXPECT_NEAR(ref::sd_arrow({10, 0}, {10, 6}), 0.0f, 1e-5f);
  EXPECT_LT(ref::sd_arrow({-5, 0}, {10, 6}), 0.0f);
  EXPECT_GT(ref::sd_arrow({-5, 4}, {10, 6}), 0.0f);  // beside the shaft
  EXPECT_LT(ref::sd_heart({0, 0}, {10, 10}), 0.0f);
  EXPECT_NEAR(ref::sd_heart({0, 10}, {10, 10}), 0.0f, 1e-4f);  // the bottom tip
}

TEST(ShaderMaths, ShapeStrokeRingAndEmptyShape) {
  SdfShape ring;
  ring.params.kind = 1;
  ring.half_extents = {20, 20};
  ring.fill = {0, 0, 0, 0};
  ring.stroke = ShapeStrokeStyle{{255, 255, 255, 255}, 4.0f};
  EXPECT_FLOAT_EQ(ref::shape_fragment(ring, {20, 0}, 1, {})[3], 1.0f);
  EXPECT_FLOAT_EQ(ref::shape_fragment(ring, {21.0f, 0}, 1, {})[3], 1.0f);
  EXPECT_NEAR(ref::shape_fragment(ring, {21.5f, 0}, 1, {})[3], 0.75f, 1e-5f);  // the 1-pixel ramp
  EXPECT_FLOAT_EQ(ref::shape_fragment(ring, {23.5f, 0}, 1, {})[3], 0.0f);
  EXPECT_FLOAT_EQ(ref::shape_fragment(ring, {0, 0}, 1, {})[3], 0.0f);
  ring.stroke->width = 0.0f;
  EXPECT_FLOAT_EQ(ref::shape_fragment(ring, {20, 0}, 1, {})[3], 0.0f);
}

TEST(UniformPacking, PlacementMapsTheUnitQuadToClipSpace) {
  const auto p = detail::place_layer(200, 100, {50, 25}, {40, 20}, 0.0f, 0.5f);
  EXPECT_EQ(p.linear, (detail::Vec4{0.4f, -0.0f, -0.0f, -0.4f}));
  EXPECT_EQ(p.trans_opacity, (detail::Vec4{-0.5f, 0.5f, 0.5f, 0.0f}));
  const auto q = detail::place_layer(200, 100, {100, 50}, {40, 20}, std::numbers::pi_v<float> / 2.0f, 1.0f);
  EXPECT_NEAR(q.linear[0], 0.0f, 1e-6f);
  EXPECT_NEAR(q.linear[1], -0.8f, 1e-6f);  // +x of the quad points down the screen
  EXPECT_NEAR(q.linear[2], -0.2f, 1e-6f);
}

TEST(UniformPacking, GradeEffectsShapesAndLut) {
  EXPECT_EQ(detail::pack_grade(std::nullopt).adj0, (detail::Vec4{0, 0, 0, 0}));
  EXPECT_EQ(detail::pack_grade(ClipGrade{}).adj0, (detail::Vec4{0, 0, 0, 0}));
  const auto g = detail::pack_grade(ClipGrade{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
  EXPECT_EQ(g.adj0, (detail::Vec4{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(g.adj1, (detail::Vec4{0.4f, 0.5f, 0.6f, 0.0f}));

  CompositorLayer l;
  l.size = {30, 10};
  l.mask = LayerMask{4, 0.25f, 1};
  l.chroma_key = CompositorChromaKey{{0.1f, 0.9f, 0.2f}, 0.5f, 0.3f};
  const auto fx = detail::pack_effects(l);
  EXPECT_EQ(fx.mask, (detail::Vec4{4, 0.25f, 1, 1}));
  EXPECT_EQ(fx.chroma, (detail::Vec4{0.1f, 0.9f, 0.2f, 1}));
  EXPECT_EQ(fx.chroma_params, (detail::Vec4{0.5f, 0.3f, 0, 0}));
  EXPECT_EQ(fx.half_size, (detail::Vec4{15, 5, 0, 0}));

  SdfShape star{ShapeStrokeStyle{{255, 0, 0, 255}, 0.0f}, {2, 7, 0.4f, 3.0f}, {12, 8}, {0, 255, 0, 255}};
  const auto b = detail::pack_sdf(l, star, 100, 100);
  EXPECT_EQ(b.stroke_color, (detail::Vec4{0, 0, 0, 0}));  // a zero-width stroke has no colour
  EXPECT_EQ(b.geo, (detail::Vec4{12, 8, 2, 3}));
  EXPECT_EQ(b.star, (detail::Vec4{7, 0.4f, 15, 5}));
  SdfShape heart{std::nullopt, {5, 0, 0.0f, 9.0f}, {12, 8}, {0, 255, 0, 255}};
  EXPECT_EQ(detail::pack_sdf(l, heart, 100, 100).geo, (detail::Vec4{12, 8, 5, 0}));

  const auto lut = detail::pack_lut_uniforms(17, {0, 0.5f, -1}, {1, 1, 1}, 1.5f);
  EXPECT_EQ(lut.params0, (detail::Vec4{1, 17, 0, 0}));
  EXPECT_EQ(lut.domain_scale, (detail::Vec4{1, 2, 0.5f, 0}));
  EXPECT_EQ(detail::pack_effect_uniforms(0, 4, 3).texel_size, (detail::Vec4{1, 0.25f, 0, 0}));
  EXPECT_EQ(detail::pack_grade_uniforms(ClipGrade{1, 2, 3, 4, 5, 6}).grade0, (detail::Vec4{4, 1, 2, 3}));
}

TEST(UniformPacking, FrameUvRectGoesThroughTheVisibleRectangle) {
  EXPECT_EQ(detail::frame_uv_rect({0, 0, 1, 1}, 1920, 1088, 0, 0, 1920, 1080),
            (detail::Vec4{0, 0, 1, 1080.0f / 1088.0f}));
  EXPECT_EQ(detail::frame_uv_rect({0.5f, 0, 1, 0.5f}, 100, 100, 10, 20, 80, 60), (detail::Vec4{0.5f, 0.2f, 0.9f, 0.5f}));
}

TEST(UniformPacking, PremultiplyRoundsLikeTheUpload) {
  const std::uint8_t src[] = {255, 128, 0, 128, 200, 100, 50, 0, 9, 9, 9, 255};
  std::uint8_t dst[12];
  detail::premultiply_rgba(src, dst, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 12),
            (std::vector<std::uint8_t>{128, 64, 0, 128, 0, 0, 0, 0, 9, 9, 9, 255}));
}

}  // namespace
}  // namespace velmora::compositor
