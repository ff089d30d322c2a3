#pragma once
// Carrying a frame count from one rate to another. The model uses one rule everywhere:
// v × (d × tn) / (n × td), exact in 128 bits, rounded half away from zero; 0 at the target rate
// when any rate part is below 1; unchanged when the rates are equal part by part.

#include "velmora/core/time.hpp"
#include "velmora/models/error.hpp"

namespace velmora::models {

// The conversion itself is core::rational_time_rescale (never fails). This form refuses a quotient that does not fit in a signed 64-bit value with
// TimeOverflow instead of wrapping.
ModelResult<core::RationalTime> rational_time_rescale_checked(core::RationalTime time, core::Rational target);

}  // namespace velmora::models
