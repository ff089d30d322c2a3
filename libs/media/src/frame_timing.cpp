#include "frame_timing.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::media {
namespace {

using i128 = __int128;

// An exact non-infinite difference of two times in seconds: num / den with den > 0.
struct Diff {
  i128 num;
  i128 den;
};

Diff difference(core::RationalTime a, core::RationalTime b) {
  // a.v·a.den/a.num − b.v·b.den/b.num; each product fits in 125 bits for 64-bit values and
  // 32-bit rate parts.
  const i128 left = static_cast<i128>(a.value) * a.rate.den * b.rate.num;
  const i128 right = static_cast<i128>(b.value) * b.rate.den * a.rate.num;
  return Diff{left - right, static_cast<i128>(a.rate.num) * b.rate.num};
}

double to_seconds(const Diff& d) { return static_cast<double>(d.num) / static_cast<double>(d.den); }

// d > p / q (p, q > 0); exact unless the products overflow, in which case d is far larger
// than any frame period and the double comparison is as good.
bool greater_than(const Diff& d, std::int64_t p, std::int64_t q) {
  i128 lhs = 0;
  i128 rhs = 0;
  if (__builtin_mul_overflow(d.num, static_cast<i128>(q), &lhs) ||
      __builtin_mul_overflow(d.den, static_cast<i128>(p), &rhs)) {
    return to_seconds(d) > static_cast<double>(p) / static_cast<double>(q);
  }
  return lhs > rhs;
}

bool usable(const std::optional<core::RationalTime>& last, core::RationalTime target) {
  return last && last->rate.is_valid() && target.rate.is_valid();
}

// 0 < d ≤ one unit of `unit_rate`: forward only past half a frame period of a valid rate.
bool small_step_goes_forward(const Diff& d, core::Rational frame_rate) {
  return frame_rate.is_valid() && greater_than(d, frame_rate.den, 2 * static_cast<std::int64_t>(frame_rate.num));
}

bool beyond_one_unit(const Diff& d, core::Rational unit_rate) {
  return greater_than(d, unit_rate.den, unit_rate.num);
}

}  // namespace

double forward_window_seconds(double seek_cost_ms, double frame_cost_ms, core::Rational frame_rate) noexcept {
  double fps = 30.0;
  if (frame_rate.is_valid()) {
    const double q = static_cast<double>(frame_rate.num) / static_cast<double>(frame_rate.den);
    if (std::isfinite(q) && q > 0.0) fps = q;
  }
  double ratio = seek_cost_ms / frame_cost_ms;
  if (std::isnan(ratio)) ratio = 0.0;
  const double window = std::max(ratio, 0.0) / fps;
  return std::min(std::max(window, 2.0 / fps), 10.0);
}

Road choose_road(const std::optional<core::RationalTime>& last_pts, core::RationalTime target, double window_s,
                 core::Rational frame_rate) noexcept {
  if (!usable(last_pts, target)) return Road::Seek;
  const Diff d = difference(target, *last_pts);
  if (d.num <= 0) return Road::Seek;
  if (to_seconds(d) > window_s) return Road::Seek;
  if (beyond_one_unit(d, last_pts->rate)) return Road::Forward;
  return small_step_goes_forward(d, frame_rate) ? Road::Forward : Road::Seek;
}

bool near_goes_forward(const std::optional<core::RationalTime>& last_pts, core::RationalTime target,
                       double window_s, core::Rational frame_rate) noexcept {
  if (!usable(last_pts, target)) return false;
  const Diff d = difference(target, *last_pts);
  if (d.num <= 0 || to_seconds(d) > window_s) return false;
  return beyond_one_unit(d, last_pts->rate) || small_step_goes_forward(d, frame_rate);
}

bool at_or_after(core::RationalTime a, core::RationalTime b) noexcept {
  const i128 left = static_cast<i128>(a.value) * a.rate.den * b.rate.num;
  const i128 right = static_cast<i128>(b.value) * b.rate.den * a.rate.num;
  return left >= right;
}

bool accepts_frame(core::RationalTime pts, core::RationalTime target, core::Rational frame_rate) noexcept {
  if (at_or_after(pts, target)) return true;
  if (!target.rate.is_valid() || !pts.rate.is_valid()) return false;
  const Diff d = difference(target, pts);  // > 0 here
  if (beyond_one_unit(d, pts.rate)) return false;
  return !frame_rate.is_valid() || !greater_than(d, frame_rate.den, 2 * static_cast<std::int64_t>(frame_rate.num));
}

std::int64_t hundred_nanos_of(core::RationalTime t) noexcept {
  const i128 num = static_cast<i128>(t.value) * std::max(t.rate.den, 1) * 10'000'000;
  return static_cast<std::int64_t>(num / std::max(t.rate.num, 1));
}

}  // namespace velmora::media
