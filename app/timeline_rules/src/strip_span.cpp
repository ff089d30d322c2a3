#include "velmora/timeline/strip_span.hpp"

#include <algorithm>
#include <cmath>

#include "velmora/core/decimal_id.hpp"

namespace velmora::timeline {

namespace {

constexpr std::int32_t kLowestLevel = -6;
constexpr std::int32_t kHighestLevel = 26;
// Source times are keyed in 64-bit microseconds; a step whose time does not fit shows nothing.
constexpr double kLatestMicrosecond = 9.2e18;

std::int32_t step_level(double px_per_second) noexcept {
  const double level = std::ceil(std::log2(kStripStepMinPx / px_per_second));
  if (std::isnan(level)) return kHighestLevel;
  return static_cast<std::int32_t>(std::clamp(level, double{kLowestLevel}, double{kHighestLevel}));
}

std::int64_t step_microseconds(std::int32_t level) noexcept {
  return level >= 0 ? std::int64_t{1'000'000} << level : std::int64_t{1'000'000} >> -level;
}

}  // namespace

std::optional<StripSpan> strip_span(const StripQuery& q) noexcept {
  const std::optional<std::uint64_t> media = core::parse_decimal_id(q.media_id);
  if (!media || q.length < 1 || q.rate_num < 1 || q.rate_den < 1 || !(q.pixels_per_tick > 0)) return std::nullopt;
  const double speed = q.speed > 0 && std::isnormal(q.speed) ? q.speed : 1.0;
  const double px_per_second = static_cast<double>(q.rate_num) / q.rate_den * q.pixels_per_tick / speed;
  if (px_per_second == 0 || !std::isfinite(px_per_second)) return std::nullopt;

  StripSpan span;
  span.media = *media;
  span.level = step_level(px_per_second);
  span.step_us = step_microseconds(span.level);
  span.px_per_second = px_per_second;
  const double step_s = static_cast<double>(span.step_us) / 1'000'000.0;
  const double margin = step_s * px_per_second;
  const double low = std::max(q.first_tile * kStripTileWidth - margin, 0.0);
  const double high = std::min((q.last_tile + 1.0) * kStripTileWidth + margin, q.length * q.pixels_per_tick);
  if (!(high > low)) return std::nullopt;

  span.origin_s = std::isnan(q.source_in_s) ? 0.0 : std::max(q.source_in_s, 0.0);
  const double first = std::max(std::floor((span.origin_s + low / px_per_second) / step_s), 0.0);
  const double last = std::floor((span.origin_s + high / px_per_second) / step_s);
  const double step_limit = kLatestMicrosecond / static_cast<double>(span.step_us) - kStripStepLimit;
  if (!(first < step_limit) || !(last < step_limit)) return std::nullopt;
  span.first = static_cast<std::int64_t>(first);
  span.last = std::clamp(static_cast<std::int64_t>(last), span.first, span.first + kStripStepLimit - 1);
  return span;
}

}  // namespace velmora::timeline
