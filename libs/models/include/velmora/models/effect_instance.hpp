#pragma once
// Operations on an applied effect that need its catalogue definition, and two timing helpers
// that rendering applies to clips (audio gain envelope, animation window length).

#include <cstdint>
#include <optional>
#include <string_view>

#include "velmora/models/catalogue.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"

namespace velmora::models {

// The instance's catalogue definition, or InvalidParameter "unknown effect '<id>'".
ModelResult<const EffectDef*> effect_instance_def(const EffectInstance& instance);

// The parameter's value at a clip-local time: its stored Param evaluated there, else the
// catalogue default; none when the effect or the parameter name is unknown. Not clamped.
// Allocates nothing.
std::optional<float> effect_instance_param_at(const EffectInstance& instance, std::string_view name,
                                              double time) noexcept;

// Stores a constant (replacing any keyframes) after the index and range checks.
ModelResult<void> effect_instance_set_param(EffectInstance& instance, std::uint32_t index, float value);
// Upserts a keyframe; a parameter without an entry starts from its default as a constant, which
// the new keyframe then replaces.
ModelResult<void> effect_instance_set_keyframe(EffectInstance& instance, std::uint32_t index,
                                               std::int64_t tick, const Easing& easing, float value);
// "no keyframe at tick <t> on <effect>.<param>" when there is none.
ModelResult<void> effect_instance_remove_keyframe(EffectInstance& instance, std::uint32_t index,
                                                  std::int64_t tick);
// Known effect, known parameter names, valid keyframe lists, values within range.
ModelResult<void> effect_instance_validate(const EffectInstance& instance);

// The constant, or every keyframe value, finite and within def.min..=def.max.
ModelResult<void> effect_param_value_validate(const Param<float>& param, const EffectParamDef& def);

// Volume at the tick times the fade-in and fade-out ramps (divisions in floats).
float clip_gain_at(std::int64_t tick, std::int64_t length, const Param<float>& volume,
                   std::int64_t fade_in, std::int64_t fade_out) noexcept;

// min(max(length / 2, 1), frames in half a second at num/den, at least 1); half the length when
// num is 0.
std::int64_t animation_window_ticks(std::int64_t length, std::int32_t rate_num, std::int32_t rate_den) noexcept;

}  // namespace velmora::models
