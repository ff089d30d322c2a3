#pragma once
// Exact time: a frame count at an exact rational rate, never seconds in a double.
//
//   RationalTime{value: 48, rate: 24/1}      = 2 s
//   TimeRange{start: 10, duration: 5} @30/1  covers frames 10, 11, 12, 13, 14
//                                             [start ........ end)   end = 15, not included
//
// Rates compare field by field: 30/1 and 60/2 are different rates. Nothing here reduces a rate
// implicitly and nothing rescales implicitly; mixing rates is a `TimeError::RateMismatch`.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "velmora/core/result.hpp"

namespace velmora::core {

struct Rational {
  std::int32_t num = 0;
  std::int32_t den = 1;

  constexpr Rational() noexcept = default;
  constexpr Rational(std::int32_t n, std::int32_t d) noexcept : num(n), den(d) {}

  // A usable rate has both fields at least 1.
  constexpr bool is_valid() const noexcept { return num >= 1 && den >= 1; }
  friend constexpr bool operator==(const Rational&, const Rational&) noexcept = default;
};

struct RationalTime {
  std::int64_t value = 0;
  Rational rate{};

  constexpr RationalTime() noexcept = default;
  constexpr RationalTime(std::int64_t v, Rational r) noexcept : value(v), rate(r) {}
  friend constexpr bool operator==(const RationalTime&, const RationalTime&) noexcept = default;
};

struct TimeRange {
  RationalTime start{};
  RationalTime duration{};

  constexpr TimeRange() noexcept = default;
  constexpr TimeRange(RationalTime s, RationalTime d) noexcept : start(s), duration(d) {}
  friend constexpr bool operator==(const TimeRange&, const TimeRange&) noexcept = default;
};

// The failure of checked time arithmetic.
class TimeError {
 public:
  struct RateMismatch {
    Rational expected;
    Rational got;
    friend bool operator==(const RateMismatch&, const RateMismatch&) = default;
  };
  struct Overflow {
    friend bool operator==(const Overflow&, const Overflow&) = default;
  };

  static TimeError rate_mismatch(Rational expected, Rational got) { return TimeError(RateMismatch{expected, got}); }
  static TimeError overflow() { return TimeError(Overflow{}); }

  bool is_rate_mismatch() const noexcept { return std::holds_alternative<RateMismatch>(kind_); }
  bool is_overflow() const noexcept { return std::holds_alternative<Overflow>(kind_); }
  const RateMismatch* as_rate_mismatch() const noexcept { return std::get_if<RateMismatch>(&kind_); }

  // "rate mismatch: expected Rational { num: 30, den: 1 }, got ..." or "time arithmetic overflow".
  std::string display() const;
  friend bool operator==(const TimeError&, const TimeError&) = default;

 private:
  explicit TimeError(std::variant<RateMismatch, Overflow> k) : kind_(k) {}
  std::variant<RateMismatch, Overflow> kind_;
};

// The ratio in lowest terms; a pair with either value below 1 comes back unchanged.
std::pair<std::int32_t, std::int32_t> rational_reduce(std::int32_t num, std::int32_t den) noexcept;

// start + duration. The rates must be equal field by field (RateMismatch with expected = the
// duration's rate, got = the start's); a sum outside i64 is Overflow. Carries the start's rate.
Result<RationalTime, TimeError> time_range_end(const TimeRange& range) noexcept;

// The same instant counted at `to`: value × from.den × to.num / (from.num × to.den), exact in
// 128 bits, rounded half away from zero. 0 when any rate field is below 1; the value unchanged
// when the rates are equal field by field.
std::int64_t rational_time_rescale(const RationalTime& t, Rational to) noexcept;

// value × den / num in double precision; 0 when rate.num is 0.
double rational_time_seconds(const RationalTime& t) noexcept;

// Debug forms used inside messages: "Rational { num: 30, den: 1 }",
// "RationalTime { value: 12, rate: Rational { num: 30, den: 1 } }",
// "TimeRange { start: RationalTime { ... }, duration: RationalTime { ... } }".
std::string debug_string(const Rational& r);
std::string debug_string(const RationalTime& t);
std::string debug_string(const TimeRange& r);

}  // namespace velmora::core
