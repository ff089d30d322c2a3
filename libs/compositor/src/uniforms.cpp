#include "uniforms.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::compositor::detail {

Placement place_layer(std::uint32_t canvas_w, std::uint32_t canvas_h, const std::array<float, 2>& centre,
                      const std::array<float, 2>& size, float rotation, float opacity) {
  const float W = static_cast<float>(canvas_w);
  const float H = static_cast<float>(canvas_h);
  const float c = std::cos(rotation);
  const float s = std::sin(rotation);
  const float w = size[0];
  const float h = size[1];
  Placement p;
  p.linear = {2.0f * w * c / W, -2.0f * w * s / H, -2.0f * h * s / W, -2.0f * h * c / H};
  p.trans_opacity = {2.0f * centre[0] / W - 1.0f, 1.0f - 2.0f * centre[1] / H, opacity, 0.0f};
  return p;
}

GradePack pack_grade(const std::optional<ClipGrade>& grade) {
  if (!grade || grade->is_zero()) return {{0, 0, 0, 0}, {0, 0, 0, 0}};
  return {{grade->brightness, grade->contrast, grade->saturation, 1.0f},
          {grade->exposure, grade->temperature, grade->tint, 0.0f}};
}

bool layer_needs_fx(const CompositorLayer& layer) {
  return layer.mask.has_value() || layer.chroma_key.has_value();
}

EffectsBlock pack_effects(const CompositorLayer& layer) {
  EffectsBlock b{};
  if (layer.mask) {
    b.mask = {static_cast<float>(layer.mask->kind), layer.mask->feather,
              static_cast<float>(layer.mask->invert), 1.0f};
  }
  if (layer.chroma_key) {
    const auto& k = *layer.chroma_key;
    b.chroma = {k.key[0], k.key[1], k.key[2], 1.0f};
    b.chroma_params = {k.strength, k.shadow, 0.0f, 0.0f};
  }
  b.half_size = {layer.size[0] / 2.0f, layer.size[1] / 2.0f, 0.0f, 0.0f};
  return b;
}

namespace {
Vec4 unit_color(const Rgba8& c) {
  return {static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
          static_cast<float>(c[2]) / 255.0f, static_cast<float>(c[3]) / 255.0f};
}
}  // namespace

SolidBlock pack_solid(const CompositorLayer& layer, const Rgba8& rgba, std::uint32_t w, std::uint32_t h) {
  const auto p = place_layer(w, h, layer.centre, layer.size, layer.rotation, layer.opacity);
  const auto g = pack_grade(layer.grade);
  return {unit_color(rgba), p.linear, p.trans_opacity, g.adj0, g.adj1};
}

SdfBlock pack_sdf(const CompositorLayer& layer, const SdfShape& shape, std::uint32_t w, std::uint32_t h) {
  const auto p = place_layer(w, h, layer.centre, layer.size, layer.rotation, layer.opacity);
  const auto g = pack_grade(layer.grade);
  SdfBlock b{};
  b.fill = unit_color(shape.fill);
  const bool stroked = shape.stroke.has_value() && shape.stroke->width > 0.0f;
  if (stroked) b.stroke_color = unit_color(shape.stroke->rgba);
  b.linear = p.linear;
  b.trans_opacity = p.trans_opacity;
  b.trans_opacity[3] = shape.stroke.has_value() ? shape.stroke->width : 0.0f;
  float radius = 0.0f;
  if (shape.params.kind == 0 || shape.params.kind == 2) radius = shape.params.corner_radius;
  b.geo = {shape.half_extents[0], shape.half_extents[1], static_cast<float>(shape.params.kind), radius};
  const float hw = layer.size[0] / 2.0f;
  const float hh = layer.size[1] / 2.0f;
  if (shape.params.kind == 2) {
    b.star = {static_cast<float>(shape.params.points), shape.params.inner_fraction, hw, hh};
  } else {
    b.star = {0.0f, 0.0f, hw, hh};
  }
  b.grade_adj0 = g.adj0;
  b.grade_adj1 = g.adj1;
  return b;
}

RgbaBlock pack_rgba(const CompositorLayer& layer, std::uint32_t w, std::uint32_t h) {
  const auto p = place_layer(w, h, layer.centre, layer.size, layer.rotation, layer.opacity);
  const auto g = pack_grade(layer.grade);
  return {p.linear, p.trans_opacity, layer.uv_rect, g.adj0, g.adj1};
}

std::array<float, 2> yuv_coefficients(std::uint8_t matrix) noexcept {
  switch (matrix) {
    case 1:
      return {0.299f, 0.114f};
    case 2:
      return {0.2627f, 0.0593f};
    default:
      return {0.2126f, 0.0722f};
  }
}

Vec4 frame_uv_rect(const std::array<float, 4>& uv, std::uint32_t coded_w, std::uint32_t coded_h,
                   std::uint32_t vis_x, std::uint32_t vis_y, std::uint32_t vis_w, std::uint32_t vis_h) {
  const float wc = static_cast<float>(coded_w);
  const float hc = static_cast<float>(coded_h);
  const float ox = static_cast<float>(vis_x);
  const float oy = static_cast<float>(vis_y);
  const float vw = static_cast<float>(vis_w);
  const float vh = static_cast<float>(vis_h);
  return {(ox + uv[0] * vw) / wc, (oy + uv[1] * vh) / hc, (ox + uv[2] * vw) / wc, (oy + uv[3] * vh) / hc};
}

EffectUniforms pack_effect_uniforms(std::uint32_t w, std::uint32_t h, float value) {
  return {{1.0f / static_cast<float>(std::max(w, 1u)), 1.0f / static_cast<float>(std::max(h, 1u)), 0.0f, 0.0f},
          {value, 0.0f, 0.0f, 0.0f}};
}

GradeUniforms pack_grade_uniforms(const ClipGrade& g) {
  return {{g.exposure, g.brightness, g.contrast, g.saturation}, {g.temperature, g.tint, 0.0f, 0.0f}};
}

LutUniforms pack_lut_uniforms(std::uint32_t n, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
                              float intensity) {
  LutUniforms u{};
  u.params0 = {std::clamp(intensity, 0.0f, 1.0f), static_cast<float>(n), 0.0f, 0.0f};
  u.domain_lo = {lo[0], lo[1], lo[2], 0.0f};
  u.domain_scale = {1.0f / (hi[0] - lo[0]), 1.0f / (hi[1] - lo[1]), 1.0f / (hi[2] - lo[2]), 0.0f};
  return u;
}

void premultiply_rgba(const std::uint8_t* src, std::uint8_t* dst, std::size_t pixels) noexcept {
  for (std::size_t i = 0; i < pixels; ++i) {
    const unsigned a = src[i * 4 + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      dst[i * 4 + c] = static_cast<std::uint8_t>((src[i * 4 + c] * a + 127u) / 255u);
    }
    dst[i * 4 + 3] = static_cast<std::uint8_t>(a);
  }
}

}  // namespace velmora::compositor::detail
