#pragma once
// A CPU model of the compositor's shader maths and of its passes over 8-bit textures, written
// from the algorithms directly; rendered frames are compared against it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "velmora/compositor/layer.hpp"

namespace velmora::compositor::ref {

using V2 = std::array<float, 2>;
using V3 = std::array<float, 3>;
using V4 = std::array<float, 4>;

V3 grade(V3 c, V4 adj0, V4 adj1);
V3 yuv_to_rgb(float y, float cb, float cr, float kr, float kb, bool full_range);
float chroma_alpha(V3 rgb, V3 key, float strength, float shadow);
float mask_alpha(V2 p, V2 half, int kind, float feather, float invert);

float sd_round_box(V2 p, V2 b, float r);
float sd_ellipse(V2 p, V2 r);
float sd_star(V2 p, V2 half, float points, float inner, float rounding);
float sd_capsule(V2 p, V2 half);
float sd_arrow(V2 p, V2 half);
float sd_heart(V2 p, V2 half);

// The shape fragment: straight-alpha colour at quad-local p (pixels).
V4 shape_fragment(const SdfShape& shape, V2 p, float opacity, const std::optional<ClipGrade>& g);

// An RGBA texture of values in 0..1, row 0 at the top.
struct Texture {
  std::uint32_t w = 0, h = 0;
  std::vector<V4> px;
  Texture() = default;
  Texture(std::uint32_t width, std::uint32_t height, V4 fill = {0, 0, 0, 0});
  V4& at(std::uint32_t x, std::uint32_t y) { return px[static_cast<std::size_t>(y) * w + x]; }
  V4 texel(std::int64_t x, std::int64_t y) const;  // clamped to the edge
  V4 sample(float u, float v) const;               // bilinear, clamp to edge
  void quantize();                                 // to 8-bit steps, as a stored texture
  std::vector<std::uint8_t> bytes() const;
  static Texture from_bytes(std::uint32_t w, std::uint32_t h, const std::vector<std::uint8_t>& b);
};

enum class Blend { Straight, Premultiplied, Replace };

// Fragment of a placed quad: uv (from uv_rect) and the quad-local position in pixels given half
// extents; returns the colour or nothing to discard.
using Fragment = std::function<V4(V2 uv, V2 corner)>;
// Draws the unit quad placed by (linear, translation) onto `target` with `blend` (one pass,
// quantised afterwards). corner is the unit-quad position in -0.5..0.5.
void draw_quad(Texture& target, const CompositorLayer& layer, float rotation, const Fragment& fragment, Blend blend);
// Full-target pass: out(x, y) = f(uv at the pixel centre).
Texture full_pass(std::uint32_t w, std::uint32_t h, const std::function<V4(V2 uv)>& f);
void blit_over(Texture& target, const Texture& src);

Texture blur(const Texture& src, float radius, bool horizontal);
Texture vignette(const Texture& src, float amount);
Texture pixelate(const Texture& src, float cell);
Texture crossfade(const Texture& a, const Texture& b, float t);
Texture wipe(const Texture& a, const Texture& b, float t);
Texture canvas_grade(const Texture& src, const ClipGrade& g);
Texture lut(const Texture& src, const CubeLut& table, float intensity);

// A straight-alpha bitmap premultiplied the way the upload does it.
Texture premultiplied(const core::RgbaImage& image);

}  // namespace velmora::compositor::ref
