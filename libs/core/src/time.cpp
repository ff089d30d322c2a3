#include "velmora/core/time.hpp"

#include <limits>

namespace velmora::core {

std::string TimeError::display() const {
  if (const auto* m = std::get_if<RateMismatch>(&kind_)) {
    return "rate mismatch: expected " + debug_string(m->expected) + ", got " + debug_string(m->got);
  }
  return "time arithmetic overflow";
}

std::pair<std::int32_t, std::int32_t> rational_reduce(std::int32_t num, std::int32_t den) noexcept {
  if (num < 1 || den < 1) return {num, den};
  auto a = static_cast<std::uint32_t>(num);
  auto b = static_cast<std::uint32_t>(den);
  while (b != 0) {
    const std::uint32_t r = a % b;
    a = b;
    b = r;
  }
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(num) / a),
          static_cast<std::int32_t>(static_cast<std::uint32_t>(den) / a)};
}

Result<RationalTime, TimeError> time_range_end(const TimeRange& range) noexcept {
  if (range.start.rate != range.duration.rate) {
    return err(TimeError::rate_mismatch(range.duration.rate, range.start.rate));
  }
  std::int64_t sum = 0;
  if (__builtin_add_overflow(range.start.value, range.duration.value, &sum)) {
    return err(TimeError::overflow());
  }
  return RationalTime(sum, range.start.rate);
}

std::int64_t rational_time_rescale(const RationalTime& t, Rational to) noexcept {
  const Rational from = t.rate;
  if (from.num < 1 || from.den < 1 || to.num < 1 || to.den < 1) return 0;
  if (from == to) return t.value;
  using u128 = unsigned __int128;
  const std::uint64_t factor = static_cast<std::uint64_t>(from.den) * static_cast<std::uint64_t>(to.num);
  const std::uint64_t q = static_cast<std::uint64_t>(from.num) * static_cast<std::uint64_t>(to.den);
  const bool negative = t.value < 0;
  // |value| of i64::MIN is representable in unsigned 64 bits.
  const std::uint64_t magnitude = negative ? (~static_cast<std::uint64_t>(t.value) + 1U)
                                           : static_cast<std::uint64_t>(t.value);
  const u128 p = static_cast<u128>(magnitude) * factor;
  const u128 r = (p + q / 2) / q;
  // The quotient is taken as a 64-bit value, as the rescale of any i64 at 32-bit rates fits
  // in practice; wrap like a plain cast where it does not.
  const auto r64 = static_cast<std::uint64_t>(r);
  return negative ? static_cast<std::int64_t>(~r64 + 1U) : static_cast<std::int64_t>(r64);
}

double rational_time_seconds(const RationalTime& t) noexcept {
  if (t.rate.num == 0) return 0.0;
  return static_cast<double>(t.rate.den) / static_cast<double>(t.rate.num) * static_cast<double>(t.value);
}

std::string debug_string(const Rational& r) {
  return "Rational { num: " + std::to_string(r.num) + ", den: " + std::to_string(r.den) + " }";
}

std::string debug_string(const RationalTime& t) {
  return "RationalTime { value: " + std::to_string(t.value) + ", rate: " + debug_string(t.rate) + " }";
}

std::string debug_string(const TimeRange& r) {
  return "TimeRange { start: " + debug_string(r.start) + ", duration: " + debug_string(r.duration) + " }";
}

}  // namespace velmora::core
