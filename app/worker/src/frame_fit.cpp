#include "frame_fit.hpp"

#include <cmath>

#include "texts_worker.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::uint32_t kWindowSamples = 32;
constexpr double kFloorMs = 360.0;
constexpr double kStepDownAvgMs = 45.0;
constexpr double kStepUpMaxMs = 45.0;
constexpr double kStepUpAvgMs = 18.0;
constexpr std::uint32_t kStepUpSamples = 8;
constexpr std::chrono::seconds kStepUpQuiet{3};
constexpr std::uint64_t kLowestTier = 3;

std::uint32_t round_up_64(std::uint32_t v) {
  const std::uint64_t raised = v < 1 ? 1 : v;
  const std::uint64_t rounded = (raised + 63) / 64 * 64;
  return rounded > 0xFFFFFFC0u ? 0xFFFFFFC0u : static_cast<std::uint32_t>(rounded);
}

void reset(FrameFit& fit, std::chrono::steady_clock::time_point now) {
  fit.window_samples = 0;
  fit.avg_ms = 0.0;
  fit.window_max_ms = 0.0;
  fit.last_change = now;
}

}  // namespace

bool set_preview_viewport_size(FrameFit& fit, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t w = round_up_64(width);
  const std::uint32_t h = round_up_64(height);
  const bool changed = w != fit.viewport_width || h != fit.viewport_height;
  fit.viewport_width = w;
  fit.viewport_height = h;
  return changed;
}

void frame_fit_observe_composite(FrameFit& fit, double ms, std::chrono::steady_clock::time_point now) {
  double kept_max = fit.window_max_ms;
  if (fit.window_samples < kWindowSamples) {
    ++fit.window_samples;
  } else {
    fit.window_samples = 1;
    kept_max = 0.0;
  }
  fit.window_max_ms = ms > kept_max ? ms : kept_max;  // a NaN sample keeps the maximum
  fit.avg_ms = fit.avg_ms == 0.0 ? ms : 0.25 * ms + 0.75 * fit.avg_ms;

  if (ms > kFloorMs && fit.tier < kLowestTier) {
    fit.tier = kLowestTier;
    reset(fit, now);
    core::log_info(texts::kTargetFrameFit, texts::kTierFloored, {{"tier", fit.tier}, {"scaled_ms", ms}});
    return;
  }
  if (fit.avg_ms > kStepDownAvgMs && fit.tier < kLowestTier) {
    const double avg = fit.avg_ms;
    ++fit.tier;
    reset(fit, now);
    core::log_info(texts::kTargetFrameFit, texts::kTierDown, {{"tier", fit.tier}, {"avg_ms", avg}});
    return;
  }
  if (fit.window_max_ms < kStepUpMaxMs && fit.window_samples >= kStepUpSamples && fit.avg_ms < kStepUpAvgMs &&
      fit.tier > 0 && now - fit.last_change >= kStepUpQuiet) {
    const double avg = fit.avg_ms;
    --fit.tier;
    reset(fit, now);
    core::log_info(texts::kTargetFrameFit, texts::kTierUp, {{"tier", fit.tier}, {"avg_ms", avg}});
  }
}

}  // namespace velmora::worker
