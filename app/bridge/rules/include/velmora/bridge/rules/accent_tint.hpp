#pragma once
// Re-colouring a fixed colour toward the platform's accent colour, in OKLCH (the polar form of
// OKLab, Björn Ottosson's perceptual colour space): the result keeps the base colour's lightness
// and takes its colourfulness and hue from the accent.

#include <cstdint>

namespace velmora::bridge::rules {

// An 8-bit-per-channel colour.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Rgba8&) const = default;
};

// Lightness 0..1, chroma >= 0, hue in degrees (-180, 180], alpha 0..1.
struct Oklch {
  double l = 0;
  double c = 0;
  double h = 0;
  double alpha = 1;
};

// sRGB (gamma-encoded) to OKLCH and back. Channels that fall outside 0..255 on the way back are
// clamped.
Oklch to_oklch(Rgba8 colour) noexcept;
Rgba8 from_oklch(const Oklch& colour) noexcept;

// `base` with the lightness kept (clamped to 0..1) and the chroma (at least 0) and hue of
// `accent`, fully opaque. A fully transparent accent (also what a platform without an accent
// colour reports) returns `base` unchanged, its alpha included.
Rgba8 tint_with_accent(Rgba8 base, Rgba8 accent) noexcept;

}  // namespace velmora::bridge::rules
