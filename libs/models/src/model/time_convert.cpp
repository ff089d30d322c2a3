#include "velmora/models/time_convert.hpp"

#include "model/wide_int.hpp"

namespace velmora::models {

ModelResult<core::RationalTime> rational_time_rescale_checked(core::RationalTime time, core::Rational target) {
  const core::Rational from = time.rate;
  if (from.num < 1 || from.den < 1 || target.num < 1 || target.den < 1) return core::RationalTime(0, target);
  if (from == target) return time;
  using detail::Int128;
  using detail::UInt128;
  const auto mul = static_cast<std::uint64_t>(from.den) * static_cast<std::uint64_t>(target.num);
  const auto div = static_cast<std::uint64_t>(from.num) * static_cast<std::uint64_t>(target.den);
  const Int128 p = static_cast<Int128>(time.value) * static_cast<Int128>(mul);
  const UInt128 magnitude = p < 0 ? static_cast<UInt128>(-p) : static_cast<UInt128>(p);
  const UInt128 q = (magnitude + div / 2) / div;
  const Int128 signed_q = p < 0 ? -static_cast<Int128>(q) : static_cast<Int128>(q);
  const auto v = detail::narrow_i64(signed_q);
  if (!v) return core::err(ModelError::time_overflow());
  return core::RationalTime(*v, target);
}

}  // namespace velmora::models
