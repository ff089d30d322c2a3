#pragma once
// Tick arithmetic of the timeline geometry. A tick is one frame at the timeline's rate, held in
// 32 bits as the UI holds it. Sums and differences of ticks saturate at the 32-bit limits instead
// of wrapping; conversions from pixels round to the nearest tick, halves away from zero.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora::timeline {

using Tick = std::int32_t;

inline constexpr Tick kTickMin = std::numeric_limits<Tick>::min();
inline constexpr Tick kTickMax = std::numeric_limits<Tick>::max();

// A wide value held inside the 32-bit range.
constexpr Tick saturate(std::int64_t v) noexcept {
  return static_cast<Tick>(std::clamp<std::int64_t>(v, kTickMin, kTickMax));
}
constexpr Tick tick_add(Tick a, Tick b) noexcept { return saturate(std::int64_t{a} + b); }
constexpr Tick tick_sub(Tick a, Tick b) noexcept { return saturate(std::int64_t{a} - b); }

// The nearest tick to `v`, halves away from zero, saturated; not-a-number gives 0.
inline Tick round_to_tick(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(kTickMax)) return kTickMax;
  if (v <= static_cast<double>(kTickMin)) return kTickMin;
  return static_cast<Tick>(std::llround(v));
}

}  // namespace velmora::timeline
