#pragma once
// The preview's quality tier: every timed composite is reported; a very slow one (> 360 ms)
// drops straight to tier 3, a slow average (> 45 ms) steps down one tier, and only a quiet
// window (≥ 8 samples, none ≥ 45 ms, average < 18 ms, ≥ 3 s since the last change) steps up
// one. Tier scales 1.0, 0.7, 0.5, 0.35. Also holds the panel size, in multiples of 64.

#include <array>
#include <chrono>
#include <cstdint>

namespace velmora::worker {

inline constexpr std::array<double, 4> kTierScales = {1.0, 0.7, 0.5, 0.35};

struct FrameFit {
  std::chrono::steady_clock::time_point last_change = std::chrono::steady_clock::now();
  std::uint32_t viewport_width = 0;  // 0 × 0: not reported yet
  std::uint32_t viewport_height = 0;
  double avg_ms = 0.0;  // 0: no sample since the last reset
  std::uint64_t tier = 0;
  double window_max_ms = 0.0;
  std::uint32_t window_samples = 0;
};

// Each side raised to at least 1, then up to the next multiple of 64; whether the stored size
// changed.
bool set_preview_viewport_size(FrameFit& fit, std::uint32_t width, std::uint32_t height);

// Feeds one composite time; `now` is the clock reading for the 3-second rule.
void frame_fit_observe_composite(FrameFit& fit, double ms,
                                 std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

}  // namespace velmora::worker
