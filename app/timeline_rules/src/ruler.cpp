#include "velmora/timeline/ruler.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "velmora/core/format.hpp"

namespace velmora::timeline {

namespace {

// A major step is at least this wide, a minor step at least 13 px, and the ticks reach 60 px past
// both edges so labels slide in rather than pop.
constexpr double kMajorMinPx = 90.0;
constexpr double kMinorMinPx = 13.0;
constexpr double kMarginPx = 60.0;

constexpr std::array<std::int64_t, 11> kFrameSteps = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30};
constexpr std::array<std::int64_t, 17> kSecondSteps = {1,   2,   3,   5,   10,   15,   30,   60,   120,
                                                       180, 300, 600, 900, 1800, 3600, 7200, 18000};
constexpr std::int64_t kTenHours = 36000;
constexpr std::array<std::int64_t, 7> kMinorDivisors = {10, 8, 6, 5, 4, 3, 2};

// A double as a tick count, held in range so far-off rulers stay finite.
std::int64_t to_ticks(double v) {
  constexpr double kLimit = 4.0e18;
  return static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit));
}

std::int64_t major_step(std::int64_t fps, double px) {
  for (std::int64_t k : kFrameSteps) {
    if (k < fps && fps % k == 0 && static_cast<double>(k) * px >= kMajorMinPx) return k;
  }
  for (std::int64_t s : kSecondSteps) {
    if (static_cast<double>(fps * s) * px >= kMajorMinPx) return fps * s;
  }
  return fps * kTenHours;
}

std::int64_t minor_step(std::int64_t major, double px) {
  for (std::int64_t d : kMinorDivisors) {
    if (major % d == 0 && static_cast<double>(major / d) * px >= kMinorMinPx) return major / d;
  }
  return major;
}

// "01:30" below an hour, "1:00:00" from one hour on.
std::string clock_label(std::int64_t seconds) {
  if (seconds < 3600) return core::fmt_zero_padded(seconds / 60, 2) + ":" + core::fmt_zero_padded(seconds % 60, 2);
  return std::to_string(seconds / 3600) + ":" + core::fmt_zero_padded(seconds / 60 % 60, 2) + ":" +
         core::fmt_zero_padded(seconds % 60, 2);
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::string clock_timecode(std::int64_t seconds, std::int64_t frames, const char* frame_separator) {
  return core::fmt_zero_padded(seconds / 3600, 2) + ":" + core::fmt_zero_padded(seconds / 60 % 60, 2) + ":" +
         core::fmt_zero_padded(seconds % 60, 2) + frame_separator + core::fmt_zero_padded(frames, 2);
}

}  // namespace

std::int64_t nominal_fps(std::int64_t rate_num, std::int64_t rate_den) noexcept {
  if (rate_den < 1) return 0;
  return (rate_num + rate_den - 1) / rate_den;
}

std::vector<RulerTick> ruler_ticks(float origin_x, float width, float px_per_tick, std::int32_t rate_num,
                                   std::int32_t rate_den) {
  std::vector<RulerTick> out;
  if (!(width > 0.0f) || !(px_per_tick > 0.0f) || rate_num < 1 || rate_den < 1) return out;
  const std::int64_t fps = nominal_fps(rate_num, rate_den);
  const double px = px_per_tick;
  const double origin = origin_x;
  const std::int64_t major = major_step(fps, px);
  const std::int64_t minor = minor_step(major, px);
  const std::int64_t margin = to_ticks(std::ceil(kMarginPx / px));
  const std::int64_t low = to_ticks(std::floor(-origin / px)) - margin;
  const std::int64_t last = to_ticks(std::ceil((static_cast<double>(width) - origin) / px)) + margin;
  // Ticks before 0 are never shown, so the walk starts at the first multiple of the minor step
  // at or after max(low, 0).
  const std::int64_t first = std::max<std::int64_t>(low, 0);
  std::int64_t u = first % minor == 0 ? first : first + (minor - first % minor);
  out.reserve(128);
  for (; u <= last && out.size() < kMaxRulerTicks; u += minor) {
    RulerTick tick;
    tick.major = u % major == 0;
    tick.x = static_cast<float>(std::round(origin + px * static_cast<double>(u)));
    if (tick.major) tick.label = u % fps != 0 ? std::to_string(u % fps) + "f" : clock_label(u / fps);
    out.push_back(std::move(tick));
  }
  return out;
}

std::string format_timecode(std::int64_t tick, std::int64_t rate_num, std::int64_t rate_den, bool drop_frame) {
  if (rate_num < 1 || rate_den < 1) return {};
  const std::int64_t fps = nominal_fps(rate_num, rate_den);
  if (!drop_frame) {
    const std::int64_t seconds = floor_div(tick, fps);
    return clock_timecode(seconds, tick - seconds * fps, ":");
  }
  // SMPTE drop-frame counting: the first frame numbers of each minute are skipped, except in
  // every tenth minute.
  const std::int64_t dropped = std::llround(static_cast<double>(rate_num) / static_cast<double>(rate_den) * 0.066666);
  const std::int64_t per_ten_minutes = fps * 600 - dropped * 9;
  const std::int64_t tens = tick / per_ten_minutes;
  const std::int64_t rest = tick % per_ten_minutes;
  std::int64_t adjusted = tick + tens * dropped * 9;
  if (rest > dropped) adjusted += ((rest - dropped) / (fps * 60 - dropped)) * dropped;
  return clock_timecode(adjusted / fps, adjusted % fps, ";");
}

}  // namespace velmora::timeline
