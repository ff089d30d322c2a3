#include "shader_reference.hpp"

#include <algorithm>
#include <cmath>

#include "uniforms.hpp"

namespace velmora::compositor::ref {
namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
float len(V2 v) { return std::sqrt(v[0] * v[0] + v[1] * v[1]); }
float dot(V2 a, V2 b) { return a[0] * b[0] + a[1] * b[1]; }

// Distance to a closed polygon, signed by the even-odd rule.
float sd_polygon(V2 p, const std::vector<V2>& v) {
  float d2 = dot({p[0] - v[0][0], p[1] - v[0][1]}, {p[0] - v[0][0], p[1] - v[0][1]});
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V2 e{v[j][0] - v[i][0], v[j][1] - v[i][1]};
    const V2 w{p[0] - v[i][0], p[1] - v[i][1]};
    const float t = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-12f), 0.0f, 1.0f);
    const V2 b{w[0] - e[0] * t, w[1] - e[1] * t};
    d2 = std::min(d2, dot(b, b));
    const bool c1 = p[1] >= v[i][1];
    const bool c2 = p[1] < v[j][1];
    const bool c3 = e[0] * w[1] > e[1] * w[0];
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d2);
}

}  // namespace

V3 grade(V3 c, V4 adj0, V4 adj1) {
  if (adj0[3] < 0.5f) return c;
  const float e = std::exp2(2.0f * adj1[0]);
  for (auto& x : c) x *= e;
  c[0] += 0.25f * adj1[1];
  c[2] -= 0.25f * adj1[1];
  c[1] += 0.25f * adj1[2];
  for (auto& x : c) x += 0.25f * adj0[0];
  for (auto& x : c) x = (x - 0.5f) * (1.0f + adj0[1]) + 0.5f;
  const float luma = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
  for (auto& x : c) x = clamp01(luma + (x - luma) * (1.0f + adj0[2]));
  return c;
}

V3 yuv_to_rgb(float y_in, float cb_in, float cr_in, float kr, float kb, bool full_range) {
  float y, cb, cr;
  if (full_range) {
    y = y_in;
    cb = cb_in - 128.0f / 255.0f;
    cr = cr_in - 128.0f / 255.0f;
  } else {
    y = (y_in - 16.0f / 255.0f) * (255.0f / 219.0f);
    cb = (cb_in - 128.0f / 255.0f) * (255.0f / 224.0f);
    cr = (cr_in - 128.0f / 255.0f) * (255.0f / 224.0f);
  }
  const float kg = 1.0f - kr - kb;
  const float r = y + 2.0f * (1.0f - kr) * cr;
  const float b = y + 2.0f * (1.0f - kb) * cb;
  const float g = y - (2.0f * (1.0f - kr) * kr / kg) * cr - (2.0f * (1.0f - kb) * kb / kg) * cb;
  return {clamp01(r), clamp01(g), clamp01(b)};
}

float chroma_alpha(V3 rgb, V3 key, float strength, float shadow) {
  const float dr = rgb[0] - key[0], dg = rgb[1] - key[1], db = rgb[2] - key[2];
  const float dist = std::sqrt(dr * dr + dg * dg + db * db);
  const float tol = std::max(strength * 0.35f, 0.0001f);
  float keyed = 1.0f - smoothstep(tol, tol + 0.08f, dist);
  const float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
  keyed = keyed * (1.0f - shadow * (1.0f - luma));
  return 1.0f - keyed;
}

float sd_round_box(V2 p, V2 b, float r) {
  const V2 q{std::abs(p[0]) - b[0] + r, std::abs(p[1]) - b[1] + r};
  return len({std::max(q[0], 0.0f), std::max(q[1], 0.0f)}) + std::min(std::max(q[0], q[1]), 0.0f) - r;
}

float sd_ellipse(V2 p, V2 r) {
  const V2 rr{std::max(r[0], 0.001f), std::max(r[1], 0.001f)};
  const float k1 = len({p[0] / rr[0], p[1] / rr[1]});
  if (k1 < 0.000001f) return -std::min(rr[0], rr[1]);
  const float k2 = len({p[0] / (rr[0] * rr[0]), p[1] / (rr[1] * rr[1])});
  return k1 * (k1 - 1.0f) / k2;
}

float sd_star(V2 p, V2 half, float n_in, float f_in, float rho) {
  const float n = std::clamp(n_in, 3.0f, 20.0f);
  const float f = std::clamp(f_in, 0.05f, 1.0f);
  const float hx = std::max(half[0] - rho, 0.5f);
  const float hy = std::max(half[1] - rho, 0.5f);
  const int count = 2 * static_cast<int>(std::floor(n));
  std::vector<V2> v;
  for (int k = 0; k < count; ++k) {
    const float th = -kPi / 2.0f + (kPi / n) * static_cast<float>(k);
    const float rad = k % 2 == 0 ? 1.0f : f;
    v.push_back({std::cos(th) * rad * hx, std::sin(th) * rad * hy});
  }
  return sd_polygon(p, v) - rho;
}

float sd_capsule(V2 p, V2 half) {
  const float r = std::min(half[0], half[1]);
  const float straight = std::max(half[0] - r, 0.0f);
  const float qx = std::max(std::abs(p[0]) - straight, 0.0f);
  return std::sqrt(qx * qx + p[1] * p[1]) - r;
}

float sd_arrow(V2 p, V2 half) {
  const float hx = half[0], hy = half[1];
  const float head = std::min(hy, hx);
  const float shaft = 0.4f * hy;
  return sd_polygon(p, {{hx, 0}, {hx - head, -hy}, {hx - head, -shaft}, {-hx, -shaft}, {-hx, shaft},
                        {hx - head, shaft}, {hx - head, hy}});
}

float sd_heart(V2 p, V2 half) {
  const float lobe = 0.35355338f;
  const float sx = half[0] / (0.25f + lobe);
  const float sy = half[1] / ((0.75f + lobe) * 0.5f);
  const float hx = std::abs(p[0] / sx);
  const float hy = (half[1] - p[1]) / sy;
  float d1;
  if (hx + hy > 1.0f) {
    d1 = len({hx - 0.25f, hy - 0.75f}) - lobe;
  } else {
    const float a = hx * hx + (hy - 1.0f) * (hy - 1.0f);
    const float m = std::max(0.5f * (hx + hy), 0.0f);
    const float b = (hx - m) * (hx - m) + (hy - m) * (hy - m);
    d1 = std::sqrt(std::min(a, b));
    if (hx < hy) d1 = -d1;
  }
  return d1 * std::min(sx, sy);
}

float mask_alpha(V2 p, V2 half, int kind, float feather, float invert) {
  const float aa = 1.0f + feather * std::min(half[0], half[1]);
  const auto cov = [&](float d) { return clamp01(0.5f - d / (2.0f * aa)); };
  float a;
  switch (kind) {
    case 0: a = cov(-p[0]); break;
    case 1: a = cov(p[0]); break;
    case 2: a = cov(sd_ellipse(p, half)); break;
    case 3: a = cov(sd_round_box(p, half, 0.0f)); break;
    case 4: a = cov(sd_heart(p, half)); break;
    default: a = cov(sd_star(p, half, 5.0f, 0.5f, 0.0f)); break;
  }
  return invert > 0.5f ? 1.0f - a : a;
}

V4 shape_fragment(const SdfShape& shape, V2 p, float opacity, const std::optional<ClipGrade>& g) {
  const auto gp = detail::pack_grade(g);
  const V2 half = shape.half_extents;
  const int kind = static_cast<int>(shape.params.kind);
  const float corner = (kind == 0 || kind == 2) ? shape.params.corner_radius : 0.0f;
  const float radius = std::clamp(corner, 0.0f, std::min(half[0], half[1]));
  float d;
  switch (kind) {
    case 0: d = sd_round_box(p, half, radius); break;
    case 1: d = sd_ellipse(p, half); break;
    case 2: d = sd_star(p, half, static_cast<float>(shape.params.points), shape.params.inner_fraction, radius); break;
    case 3: d = sd_capsule(p, half); break;
    case 4: d = sd_arrow(p, half); break;
    default: d = sd_heart(p, half); break;
  }
  const auto unit = [](std::uint8_t b) { return static_cast<float>(b) / 255.0f; };
  const auto cov = [](float x) { return clamp01(0.5f - x / 2.0f); };
  const float sw = shape.stroke ? shape.stroke->width : 0.0f;
  const Rgba8 sc = (shape.stroke && sw > 0.0f) ? shape.stroke->rgba : Rgba8{0, 0, 0, 0};
  const float fill = cov(d) * unit(shape.fill[3]);
  const float stroke = sw > 0.0f ? cov(std::abs(d) - sw / 2.0f) * unit(sc[3]) : 0.0f;
  const float a = stroke + fill * (1.0f - stroke);
  if (a <= 0.0f) return {0, 0, 0, 0};
  V3 rgb;
  for (std::size_t i = 0; i < 3; ++i) {
    rgb[i] = (unit(sc[i]) * stroke + unit(shape.fill[i]) * fill * (1.0f - stroke)) / a;
  }
  rgb = grade(rgb, gp.adj0, gp.adj1);
  return {rgb[0], rgb[1], rgb[2], a * opacity};
}

Texture::Texture(std::uint32_t width, std::uint32_t height, V4 fill)
    : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}

V4 Texture::texel(std::int64_t x, std::int64_t y) const {
  x = std::clamp<std::int64_t>(x, 0, w - 1);
  y = std::clamp<std::int64_t>(y, 0, h - 1);
  return px[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
}

V4 Texture::sample(float u, float v) const {
  const float x = u * static_cast<float>(w) - 0.5f;
  const float y = v * static_cast<float>(h) - 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  const float tx = x - fx, ty = y - fy;
  const auto x0 = static_cast<std::int64_t>(fx), y0 = static_cast<std::int64_t>(fy);
  const V4 a = texel(x0, y0), b = texel(x0 + 1, y0), c = texel(x0, y0 + 1), d = texel(x0 + 1, y0 + 1);
  V4 out;
  for (std::size_t i = 0; i < 4; ++i) {
    const float top = a[i] + (b[i] - a[i]) * tx;
    const float bottom = c[i] + (d[i] - c[i]) * tx;
    out[i] = top + (bottom - top) * ty;
  }
  return out;
}

void Texture::quantize() {
  for (auto& p : px) {
    for (auto& c : p) c = std::round(clamp01(c) * 255.0f) / 255.0f;
  }
}

std::vector<std::uint8_t> Texture::bytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(px.size() * 4);
  for (const auto& p : px) {
    for (float c : p) out.push_back(static_cast<std::uint8_t>(std::lround(clamp01(c) * 255.0f)));
  }
  return out;
}

Texture Texture::from_bytes(std::uint32_t w, std::uint32_t h, const std::vector<std::uint8_t>& b) {
  Texture t(w, h);
  for (std::size_t i = 0; i < t.px.size(); ++i) {
    for (std::size_t c = 0; c < 4; ++c) t.px[i][c] = static_cast<float>(b[i * 4 + c]) / 255.0f;
  }
  return t;
}

void draw_quad(Texture& target, const CompositorLayer& layer, float rotation, const Fragment& fragment, Blend blend) {
  const auto pl = detail::place_layer(target.w, target.h, layer.centre, layer.size, rotation, layer.opacity);
  const auto& m = pl.linear;
  const float det = m[0] * m[3] - m[2] * m[1];
  for (std::uint32_t y = 0; y < target.h; ++y) {
    for (std::uint32_t x = 0; x < target.w; ++x) {
      const float cx = (static_cast<float>(x) + 0.5f) / static_cast<float>(target.w) * 2.0f - 1.0f - pl.trans_opacity[0];
      const float cy = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(target.h) * 2.0f - pl.trans_opacity[1];
      const V2 c{(m[3] * cx - m[2] * cy) / det, (-m[1] * cx + m[0] * cy) / det};
      if (std::abs(c[0]) > 0.5f || std::abs(c[1]) > 0.5f) continue;
      const auto& r = layer.uv_rect;
      const V2 uv{r[0] + (c[0] + 0.5f) * (r[2] - r[0]), r[1] + (c[1] + 0.5f) * (r[3] - r[1])};
      V4 s = fragment(uv, c);
      for (auto& v : s) v = clamp01(v);
      V4& d = target.at(x, y);
      if (blend == Blend::Replace) {
        d = s;
      } else if (blend == Blend::Straight) {
        for (std::size_t i = 0; i < 3; ++i) d[i] = s[i] * s[3] + d[i] * (1.0f - s[3]);
        d[3] = s[3] + d[3] * (1.0f - s[3]);
      } else {
        for (std::size_t i = 0; i < 4; ++i) d[i] = s[i] + d[i] * (1.0f - s[3]);
      }
    }
  }
  target.quantize();
}

Texture full_pass(std::uint32_t w, std::uint32_t h, const std::function<V4(V2)>& f) {
  Texture out(w, h);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      out.at(x, y) = f({(static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(h)});
    }
  }
  out.quantize();
  return out;
}

void blit_over(Texture& target, const Texture& src) {
  for (std::size_t i = 0; i < target.px.size(); ++i) {
    for (std::size_t c = 0; c < 4; ++c) target.px[i][c] = src.px[i][c] + target.px[i][c] * (1.0f - src.px[i][3]);
  }
  target.quantize();
}

Texture blur(const Texture& src, float radius, bool horizontal) {
  const float r = std::max(radius, 0.0f);
  const int n = static_cast<int>(std::min(std::floor(r), 16.0f));
  const float tx = 1.0f / static_cast<float>(src.w), ty = 1.0f / static_cast<float>(src.h);
  return full_pass(src.w, src.h, [&](V2 uv) {
    V4 acc{0, 0, 0, 0};
    for (int i = -n; i <= n; ++i) {
      const V4 s = horizontal ? src.sample(uv[0] + static_cast<float>(i) * tx, uv[1])
                              : src.sample(uv[0], uv[1] + static_cast<float>(i) * ty);
      for (std::size_t c = 0; c < 4; ++c) acc[c] += s[c];
    }
    for (auto& c : acc) c /= static_cast<float>(2 * n + 1);
    return acc;
  });
}

Texture vignette(const Texture& src, float amount_in) {
  const float amount = clamp01(amount_in);
  return full_pass(src.w, src.h, [&](V2 uv) {
    V4 s = src.sample(uv[0], uv[1]);
    const float dist = len({uv[0] - 0.5f, uv[1] - 0.5f}) * 1.41421356f;
    const float factor = 1.0f - amount * smoothstep(0.35f, 1.0f, dist);
    for (std::size_t c = 0; c < 3; ++c) s[c] *= factor;
    return s;
  });
}

Texture pixelate(const Texture& src, float cell_in) {
  const float cell = std::max(cell_in, 1.0f);
  const float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
  return full_pass(src.w, src.h, [&](V2 uv) {
    const float px = std::floor(uv[0] * sw / cell) * cell + cell / 2.0f;
    const float py = std::floor(uv[1] * sh / cell) * cell + cell / 2.0f;
    return src.sample(px / sw, py / sh);
  });
}

Texture crossfade(const Texture& a, const Texture& b, float t_in) {
  const float t = clamp01(t_in);
  return full_pass(a.w, a.h, [&](V2 uv) {
    const V4 x = a.sample(uv[0], uv[1]), y = b.sample(uv[0], uv[1]);
    V4 o;
    for (std::size_t c = 0; c < 4; ++c) o[c] = x[c] + (y[c] - x[c]) * t;
    return o;
  });
}

Texture wipe(const Texture& a, const Texture& b, float t_in) {
  const float t = clamp01(t_in);
  return full_pass(a.w, a.h, [&](V2 uv) { return uv[0] <= t ? b.sample(uv[0], uv[1]) : a.sample(uv[0], uv[1]); });
}

Texture canvas_grade(const Texture& src, const ClipGrade& g) {
  const V4 adj0{g.brightness, g.contrast, g.saturation, 1.0f};
  const V4 adj1{g.exposure, g.temperature, g.tint, 0.0f};
  return full_pass(src.w, src.h, [&](V2 uv) {
    const V4 s = src.sample(uv[0], uv[1]);
    const V3 c = grade({s[0], s[1], s[2]}, adj0, adj1);
    return V4{c[0], c[1], c[2], s[3]};
  });
}

Texture lut(const Texture& src, const CubeLut& table, float intensity_in) {
  const float intensity = clamp01(intensity_in);
  const auto texels = cube_lut_to_rgba8(table);
  const std::uint32_t n = table.size;
  const auto at = [&](std::int64_t r, std::int64_t g, std::int64_t b) {
    const auto clampi = [&](std::int64_t v) { return static_cast<std::size_t>(std::clamp<std::int64_t>(v, 0, n - 1)); };
    const std::size_t i = (clampi(r) + n * (clampi(g) + n * clampi(b))) * 4;
    return V3{static_cast<float>(texels[i]) / 255.0f, static_cast<float>(texels[i + 1]) / 255.0f,
              static_cast<float>(texels[i + 2]) / 255.0f};
  };
  return full_pass(src.w, src.h, [&](V2 uv) {
    const V4 s = src.sample(uv[0], uv[1]);
    if (s[3] <= 0.0f) return s;
    V3 straight, coord;
    for (std::size_t c = 0; c < 3; ++c) {
      straight[c] = clamp01(s[c] / s[3]);
      const float unit = clamp01((straight[c] - table.domain_min[c]) / (table.domain_max[c] - table.domain_min[c]));
      coord[c] = (unit * static_cast<float>(n - 1) + 0.5f) / static_cast<float>(n) * static_cast<float>(n) - 0.5f;
    }
    // Trilinear over the grid.
    const auto f0 = [&](std::size_t c) { return static_cast<std::int64_t>(std::floor(coord[c])); };
    const std::int64_t r0 = f0(0), g0 = f0(1), b0 = f0(2);
    const float tr = coord[0] - static_cast<float>(r0), tg = coord[1] - static_cast<float>(g0),
                tb = coord[2] - static_cast<float>(b0);
    V3 graded{0, 0, 0};
    for (int dr = 0; dr < 2; ++dr) {
      for (int dg = 0; dg < 2; ++dg) {
        for (int db = 0; db < 2; ++db) {
          const float w = (dr ? tr : 1 - tr) * (dg ? tg : 1 - tg) * (db ? tb : 1 - tb);
          const V3 v = at(r0 + dr, g0 + dg, b0 + db);
          for (std::size_t c = 0; c < 3; ++c) graded[c] += w * v[c];
        }
      }
    }
    V4 o;
    for (std::size_t c = 0; c < 3; ++c) o[c] = (straight[c] + (graded[c] - straight[c]) * intensity) * s[3];
    o[3] = s[3];
    return o;
  });
}

Texture premultiplied(const core::RgbaImage& image) {
  std::vector<std::uint8_t> pm(image.pixels.size());
  detail::premultiply_rgba(image.pixels.data(), pm.data(), pm.size() / 4);
  return Texture::from_bytes(image.width, image.height, pm);
}

}  // namespace velmora::compositor::ref
