#pragma once
// Packing of the shaders' std140 uniform blocks: every member a vec4 of f32, in declaration
// order. Pure functions of the layer description, so they are tested without a GPU.

#include <array>
#include <cstdint>

#include "velmora/compositor/layer.hpp"

namespace velmora::compositor::detail {

using Vec4 = std::array<float, 4>;

struct Placement {
  Vec4 linear;
  Vec4 trans_opacity;
};

// Columns of the unit-quad-to-clip matrix and the clip translation; the fourth component of
// trans_opacity is 0.
Placement place_layer(std::uint32_t canvas_w, std::uint32_t canvas_h, const std::array<float, 2>& centre,
                      const std::array<float, 2>& size, float rotation, float opacity);

struct GradePack {
  Vec4 adj0;
  Vec4 adj1;
};
// All zeros (the shader's "no grade") unless a grade with a non-zero channel is present.
GradePack pack_grade(const std::optional<ClipGrade>& grade);

struct YuvBlock {
  Vec4 linear, trans_opacity, uv_rect, coeffs, grade_adj0, grade_adj1;
};
struct RgbaBlock {
  Vec4 linear, trans_opacity, uv_rect, grade_adj0, grade_adj1;
};
struct EffectsBlock {
  Vec4 mask, chroma, chroma_params, half_size;
};
struct SolidBlock {
  Vec4 color, linear, trans_opacity, grade_adj0, grade_adj1;
};
struct SdfBlock {
  Vec4 fill, stroke_color, linear, trans_opacity, geo, star, grade_adj0, grade_adj1;
};
static_assert(sizeof(YuvBlock) == 96 && sizeof(RgbaBlock) == 80 && sizeof(EffectsBlock) == 64 &&
              sizeof(SolidBlock) == 80 && sizeof(SdfBlock) == 128);

EffectsBlock pack_effects(const CompositorLayer& layer);
bool layer_needs_fx(const CompositorLayer& layer);
SolidBlock pack_solid(const CompositorLayer& layer, const Rgba8& rgba, std::uint32_t w, std::uint32_t h);
SdfBlock pack_sdf(const CompositorLayer& layer, const SdfShape& shape, std::uint32_t w, std::uint32_t h);
RgbaBlock pack_rgba(const CompositorLayer& layer, std::uint32_t w, std::uint32_t h);

// (Kr, Kb) by colour matrix code: 1 (BT.601) → (0.299, 0.114), 2 (BT.2020) → (0.2627, 0.0593),
// any other → BT.709 (0.2126, 0.0722).
std::array<float, 2> yuv_coefficients(std::uint8_t matrix) noexcept;
// The layer's texture rectangle mapped into the coded picture through the visible rectangle.
Vec4 frame_uv_rect(const std::array<float, 4>& uv, std::uint32_t coded_w, std::uint32_t coded_h,
                   std::uint32_t vis_x, std::uint32_t vis_y, std::uint32_t vis_w, std::uint32_t vis_h);

struct EffectUniforms {
  Vec4 texel_size, params;
};
struct GradeUniforms {
  Vec4 grade0, grade1;
};
struct LutUniforms {
  Vec4 params0, domain_lo, domain_scale;
};
EffectUniforms pack_effect_uniforms(std::uint32_t w, std::uint32_t h, float value);
GradeUniforms pack_grade_uniforms(const ClipGrade& grade);
LutUniforms pack_lut_uniforms(std::uint32_t n, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
                              float intensity);

// Straight → premultiplied, floor((c × a + 127) / 255) per colour byte; reads only the first
// width × height pixels.
void premultiply_rgba(const std::uint8_t* src, std::uint8_t* dst, std::size_t pixels) noexcept;

}  // namespace velmora::compositor::detail
