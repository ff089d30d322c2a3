#include "velmora/bridge/rules/accent_tint.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::bridge::rules {
namespace {

double to_linear(double c) noexcept {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double to_gamma(double c) noexcept {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

std::uint8_t to_byte(double unit) noexcept {
  return static_cast<std::uint8_t>(std::llround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

Oklch to_oklch(Rgba8 colour) noexcept {
  const double r = to_linear(colour.r / 255.0);
  const double g = to_linear(colour.g / 255.0);
  const double b = to_linear(colour.b / 255.0);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  const double lightness = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
  const double a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
  const double bb = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
  return Oklch{lightness, std::hypot(a, bb), std::atan2(bb, a) * kDegreesPerRadian, colour.a / 255.0};
}

Rgba8 from_oklch(const Oklch& colour) noexcept {
  const double hue = colour.h / kDegreesPerRadian;
  const double a = colour.c * std::cos(hue);
  const double b = colour.c * std::sin(hue);
  const double l_ = colour.l + 0.3963377774 * a + 0.2158037573 * b;
  const double m_ = colour.l - 0.1055613458 * a - 0.0638541728 * b;
  const double s_ = colour.l - 0.0894841775 * a - 1.2914855480 * b;
  const double l = l_ * l_ * l_;
  const double m = m_ * m_ * m_;
  const double s = s_ * s_ * s_;
  const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
  const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
  const double bl = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
  return Rgba8{to_byte(to_gamma(r)), to_byte(to_gamma(g)), to_byte(to_gamma(bl)), to_byte(colour.alpha)};
}

Rgba8 tint_with_accent(Rgba8 base, Rgba8 accent) noexcept {
  if (accent.a == 0) return base;
  const Oklch b = to_oklch(base);
  const Oklch a = to_oklch(accent);
  return from_oklch(Oklch{std::clamp(b.l, 0.0, 1.0), std::max(a.c, 0.0), a.h, 1.0});
}

}  // namespace velmora::bridge::rules
