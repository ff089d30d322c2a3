// Easing curves: application, the Bezier solve, integrals and sub-curves. All in 32-bit floats,
// step by step as written (no fused operations: the build sets -ffp-contract=off).
#include <cmath>

#include "velmora/models/param.hpp"

namespace velmora::models {
namespace {

constexpr float kEpsilon23 = 1.1920929e-7f;  // 2^-23

struct Point {
  float x;
  float y;
};

Point lerp_point(Point a, Point b, float t) noexcept { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

float bezier_y(float s, float y1, float y2) noexcept {
  const float cy = 3.0f * y1;
  const float by = 3.0f * (y2 - y1) - cy;
  const float ay = 1.0f - cy - by;
  return ((ay * s + by) * s + cy) * s;
}

// The control points (x1, y1, x2, y2) of every easing; the named curves are Beziers whose x(s) = s.
std::array<float, 4> control_points(const Easing& e) noexcept {
  constexpr float third = 1.0f / 3.0f;
  constexpr float two_thirds = 2.0f / 3.0f;
  switch (e.kind) {
    case EasingKind::Linear: return {third, third, two_thirds, two_thirds};
    case EasingKind::EaseIn: return {third, 0.0f, two_thirds, third};
    case EasingKind::EaseOut: return {third, two_thirds, two_thirds, 1.0f};
    case EasingKind::EaseInOut: return {third, 0.0f, two_thirds, 1.0f};
    case EasingKind::Bezier: return e.points;
  }
  return e.points;
}

// 0..=1, with NaN taken as 0.
float clamp_unit(float v) noexcept {
  if (!(v > 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}

}  // namespace

float bezier_solve_x(float t, float x1, float x2) noexcept {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float cx = 3.0f * x1;
  const float bx = 3.0f * (x2 - x1) - cx;
  const float ax = 1.0f - cx - bx;
  const auto x_of = [&](float s) { return ((ax * s + bx) * s + cx) * s; };
  const auto dx_of = [&](float s) { return (3.0f * ax * s + 2.0f * bx) * s + cx; };

  float s = t;
  for (int i = 0; i < 8; ++i) {
    const float err = x_of(s) - t;
    if (std::fabs(err) < 1e-7f && s >= 0.0f && s <= 1.0f) return s;
    const float d = dx_of(s);
    if (std::fabs(d) < 1e-6f) break;
    s = s - err / d;
    if (s < 0.0f || s > 1.0f) break;
  }

  float lo = 0.0f;
  float hi = 1.0f;
  for (int i = 0; i < 32; ++i) {
    const float mid = (lo + hi) / 2.0f;
    const float xm = x_of(mid);
    if (std::fabs(xm - t) < 1e-7f) return mid;
    if (xm < t) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2.0f;
}

float easing_apply(const Easing& easing, float t) noexcept {
  switch (easing.kind) {
    case EasingKind::Linear: return t;
    case EasingKind::EaseIn: return t * t;
    case EasingKind::EaseOut: return t * (2.0f - t);
    case EasingKind::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case EasingKind::Bezier: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      const auto& p = easing.points;
      return bezier_y(bezier_solve_x(t, p[0], p[2]), p[1], p[3]);
    }
  }
  return t;
}

float easing_integral(const Easing& easing, float a) noexcept {
  a = clamp_unit(a);
  switch (easing.kind) {
    case EasingKind::Linear: return a * (a * 0.5f);
    case EasingKind::EaseIn: return a * a * a / 3.0f;
    case EasingKind::EaseOut: return a * a - a * a * a / 3.0f;
    case EasingKind::EaseInOut: return a * a * a - a * a * a * a / 2.0f;
    case EasingKind::Bezier: break;
  }
  const float h = a / 32.0f;
  if (h == 0.0f) return 0.0f;
  const auto& p = easing.points;
  const auto f = [&](float x) -> float {
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    return bezier_y(bezier_solve_x(x, p[0], p[2]), p[1], p[3]);
  };
  float sum = f(a);
  for (int i = 1; i < 32; ++i) {
    const float w = (i % 2 == 1) ? 4.0f : 2.0f;
    sum += w * f(static_cast<float>(i) * h);
  }
  return (h * sum) / 3.0f;
}

ModelResult<void> easing_validate(const Easing& easing) {
  if (easing.kind != EasingKind::Bezier) return {};
  for (const float v : easing.points) {
    if (!std::isfinite(v)) return core::err(ModelError::invalid_parameter("bezier easing has non-finite control point"));
  }
  const float x1 = easing.points[0];
  const float x2 = easing.points[2];
  if (x1 < 0.0f || x1 > 1.0f || x2 < 0.0f || x2 > 1.0f) {
    return core::err(ModelError::invalid_parameter("bezier easing x control points must be in 0..=1"));
  }
  return {};
}

ModelResult<Easing> easing_subsegment(const Easing& easing, float from, float to) {
  if (!std::isfinite(from) || !std::isfinite(to) || !(from >= 0.0f && from < 1.0f) || !(to >= 0.0f && to <= 1.0f) ||
      !(from < to)) {
    return core::err(ModelError::invalid_parameter("easing subsegment must satisfy 0 <= from < to <= 1"));
  }
  if (from == 0.0f && to == 1.0f) return easing;
  if (easing.kind == EasingKind::Linear) return Easing::linear();

  const auto cp = control_points(easing);
  const float s0 = bezier_solve_x(from, cp[0], cp[2]);
  const float s1 = bezier_solve_x(to, cp[0], cp[2]);

  // Split at s0 by de Casteljau's construction and keep the right piece R0..R3.
  const Point p0{0.0f, 0.0f};
  const Point p1{cp[0], cp[1]};
  const Point p2{cp[2], cp[3]};
  const Point p3{1.0f, 1.0f};
  const Point p01 = lerp_point(p0, p1, s0);
  const Point p12 = lerp_point(p1, p2, s0);
  const Point p23 = lerp_point(p2, p3, s0);
  const Point p012 = lerp_point(p01, p12, s0);
  const Point p123 = lerp_point(p12, p23, s0);
  const Point r0 = lerp_point(p012, p123, s0);
  const Point r1 = p123;
  const Point r2 = p23;
  const Point r3 = p3;

  // Split R at u and keep the left piece Q0..Q3.
  const float u = clamp_unit((s1 - s0) / (1.0f - s0));
  const Point r01 = lerp_point(r0, r1, u);
  const Point r12 = lerp_point(r1, r2, u);
  const Point r23 = lerp_point(r2, r3, u);
  const Point r012 = lerp_point(r01, r12, u);
  const Point r123 = lerp_point(r12, r23, u);
  const Point q0 = r0;
  const Point q1 = r01;
  const Point q2 = r012;
  const Point q3 = lerp_point(r012, r123, u);

  const float xspan = q3.x - q0.x;
  if (!(xspan > kEpsilon23)) return core::err(ModelError::invalid_parameter("easing subsegment has no time span"));
  const float yspan = q3.y - q0.y;
  if (std::fabs(yspan) > kEpsilon23) {
    return Easing::bezier(clamp_unit((q1.x - q0.x) / xspan), (q1.y - q0.y) / yspan,
                          clamp_unit((q2.x - q0.x) / xspan), (q2.y - q0.y) / yspan);
  }
  if (std::fabs(easing_apply(easing, (from + to) / 2.0f) - q0.y) <= kEpsilon23) return Easing::linear();
  return core::err(ModelError::invalid_parameter("easing subsegment with equal endpoints is not representable"));
}

Rgba lerp_rgba(Rgba a, Rgba b, float t) noexcept {
  const auto channel = [t](std::uint8_t x, std::uint8_t y) -> std::uint8_t {
    const float fx = static_cast<float>(x);
    const float c = std::round(fx + (static_cast<float>(y) - fx) * t);  // halves away from zero
    if (!(c > 0.0f)) return 0;
    if (c > 255.0f) return 255;
    return static_cast<std::uint8_t>(c);
  };
  return Rgba{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace velmora::models
