#pragma once
// Retiming: speed values, speed-ramp presets, the integral of a speed curve, the source time a
// clip shows at a timeline time, and cutting a speed curve in two when a clip is split.
//
// A speed curve is a scalar Param whose keyframe ticks are per-mille positions along the clip
// (0 = first tick, 1000 = end); the constant 1.0 means "no ramp".

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/param.hpp"

namespace velmora::models {

inline constexpr float kSpeedMin = 0.05f;
inline constexpr float kSpeedMax = 100.0f;
inline constexpr std::int64_t kSpeedCurveTickMax = 1000;

// "ramp_up", "ramp_down", "montage", "hero", "bullet", "jump_cut", "flash_in", "flash_out";
// exact, case-sensitive ids. Anything else (including "normal" and "none") gives none.
std::optional<std::span<const Keyframe<float>>> speed_curve_preset_by_id(std::string_view id) noexcept;

// Every speed finite and within 0.05..=100.
ModelResult<void> validate_speed_param(const Param<float>& curve);
// The three checks of a speed curve in order: keyframe list, ticks within 0..=1000, speeds.
ModelResult<void> speed_curve_validate(const Param<float>& curve);

// Integral of the speed over normalised positions 0..p (p clamped to 0..=1), the speed held
// constant outside the keyframes. An empty keyframe list counts as speed 1.
double speed_curve_integral_at(const Param<float>& curve, double p) noexcept;

// The curves of the two halves of a clip split at fraction f (0 < f < 1).
ModelResult<std::pair<Param<float>, Param<float>>> speed_ramp_split(const Param<float>& curve, double f);

// The piece [from, to] of a keyframed curve, renormalised to 0..=1000.
ModelResult<Param<float>> speed_curve_sub_range(const Param<float>& curve, double from, double to);

// The source time shown at a timeline time: none outside the clip or for generated content;
// RateMismatch when the time's rate is not the clip's; TimeOverflow when the offset arithmetic
// leaves 64 bits. Allocates nothing.
ModelResult<std::optional<core::RationalTime>> clip_source_time_at(const Clip& clip, core::RationalTime time);

// (time - start) in doubles clamped to 0..=max(duration - 1, 0).
double clip_local_time_clamped(const Clip& clip, double time) noexcept;

// speed_curve_integral_at(clip.speed_curve, 1.0).
double clip_average_speed(const Clip& clip) noexcept;

}  // namespace velmora::models
