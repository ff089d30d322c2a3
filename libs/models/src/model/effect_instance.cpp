// Operations on applied effects that need the catalogue, and the clip timing helpers.
#include "velmora/models/effect_instance.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/wide_int.hpp"
#include "velmora/core/format.hpp"

namespace velmora::models {
namespace {

ModelError unknown_effect(const EffectInstance& instance) {
  return ModelError::invalid_parameter("unknown effect '" + instance.effect_id + "'");
}

bool value_in_range(float v, const EffectParamDef& def) noexcept {
  return std::isfinite(v) && v >= def.min && v <= def.max;
}

ModelError out_of_range(const EffectParamDef& def, float v) {
  return ModelError::invalid_parameter(std::string(def.name) + " = " + core::fmt_shortest(v) + " out of range [" +
                                       core::fmt_shortest(def.min) + ", " + core::fmt_shortest(def.max) + "]");
}

// Steps shared by the setters: known effect, index in range.
ModelResult<const EffectParamDef*> param_def_at(const EffectInstance& instance, std::uint32_t index) {
  const EffectDef* def = effect_def_by_id(instance.effect_id);
  if (def == nullptr) return core::err(unknown_effect(instance));
  if (index >= def->params.size()) {
    return core::err(ModelError::invalid_parameter("effect '" + instance.effect_id + "' has no parameter at index " +
                                                   std::to_string(index)));
  }
  return &def->params[index];
}

}  // namespace

ModelResult<const EffectDef*> effect_instance_def(const EffectInstance& instance) {
  const EffectDef* def = effect_def_by_id(instance.effect_id);
  if (def == nullptr) return core::err(unknown_effect(instance));
  return def;
}

std::optional<float> effect_instance_param_at(const EffectInstance& instance, std::string_view name,
                                              double time) noexcept {
  const EffectDef* def = effect_def_by_id(instance.effect_id);
  if (def == nullptr) return std::nullopt;
  const auto it = std::find_if(def->params.begin(), def->params.end(),
                               [name](const EffectParamDef& p) { return p.name == name; });
  if (it == def->params.end()) return std::nullopt;
  const auto stored = instance.params.find(name);
  if (stored != instance.params.end()) return param_value_at(stored->second, time);
  return it->default_value;
}

ModelResult<void> effect_instance_set_param(EffectInstance& instance, std::uint32_t index, float value) {
  auto def = param_def_at(instance, index);
  if (!def) return core::err(std::move(def).error());
  if (!value_in_range(value, **def)) return core::err(out_of_range(**def, value));
  instance.params.insert_or_assign(std::string((*def)->name), Param<float>::constant(value));
  return {};
}

ModelResult<void> effect_instance_set_keyframe(EffectInstance& instance, std::uint32_t index, std::int64_t tick,
                                               const Easing& easing, float value) {
  auto def = param_def_at(instance, index);
  if (!def) return core::err(std::move(def).error());
  if (!value_in_range(value, **def)) return core::err(out_of_range(**def, value));
  if (auto r = easing_validate(easing); !r) return r;
  auto [it, inserted] = instance.params.try_emplace(std::string((*def)->name), Param<float>::constant((*def)->default_value));
  (void)inserted;
  keyframes_upsert_f32(it->second, tick, easing, value);
  return {};
}

ModelResult<void> effect_instance_remove_keyframe(EffectInstance& instance, std::uint32_t index, std::int64_t tick) {
  auto def = param_def_at(instance, index);
  if (!def) return core::err(std::move(def).error());
  const auto it = instance.params.find((*def)->name);
  if (it == instance.params.end() || !param_remove_keyframe(it->second, tick)) {
    return core::err(ModelError::invalid_parameter("no keyframe at tick " + std::to_string(tick) + " on " +
                                                   instance.effect_id + "." + std::string((*def)->name)));
  }
  return {};
}

ModelResult<void> effect_param_value_validate(const Param<float>& param, const EffectParamDef& def) {
  if (const float* c = param.constant_value()) {
    if (!value_in_range(*c, def)) return core::err(out_of_range(def, *c));
    return {};
  }
  for (const auto& k : param.keyframe_list()) {
    if (!value_in_range(k.value, def)) return core::err(out_of_range(def, k.value));
  }
  return {};
}

ModelResult<void> effect_instance_validate(const EffectInstance& instance) {
  const EffectDef* def = effect_def_by_id(instance.effect_id);
  if (def == nullptr) return core::err(unknown_effect(instance));
  for (const auto& [name, param] : instance.params) {  // ascending name order
    const auto it = std::find_if(def->params.begin(), def->params.end(),
                                 [&n = name](const EffectParamDef& p) { return p.name == n; });
    if (it == def->params.end()) {
      return core::err(ModelError::invalid_parameter("effect '" + instance.effect_id + "' has no parameter '" + name + "'"));
    }
    if (auto r = param_validate_keyframes(param); !r) return r;
    if (auto r = effect_param_value_validate(param, *it); !r) return r;
  }
  return {};
}

float clip_gain_at(std::int64_t tick, std::int64_t length, const Param<float>& volume, std::int64_t fade_in,
                   std::int64_t fade_out) noexcept {
  float g = param_value_at(volume, static_cast<double>(tick));
  if (fade_in >= 1 && tick < fade_in) {
    g *= static_cast<float>(std::max<std::int64_t>(tick, 0)) / static_cast<float>(fade_in);
  }
  // length - tick in 128 bits: both come from files and may be extreme.
  const detail::Int128 remaining_wide = static_cast<detail::Int128>(length) - tick;
  if (fade_out >= 1 && remaining_wide < fade_out) {
    const float remaining = remaining_wide > 0 ? static_cast<float>(remaining_wide) : 0.0f;
    g *= remaining / static_cast<float>(fade_out);
  }
  return g;
}

std::int64_t animation_window_ticks(std::int64_t length, std::int32_t rate_num, std::int32_t rate_den) noexcept {
  const std::int64_t half = std::max<std::int64_t>(length / 2, 1);
  if (rate_num == 0) return half;
  const double frame_seconds = static_cast<double>(rate_den) / static_cast<double>(rate_num);
  const double frames_f = std::ceil(0.5 / frame_seconds);
  // Saturating conversion: an infinite count (a zero denominator) leaves the half length; NaN
  // and negative counts (rates read from a file) become one frame.
  std::int64_t frames = 1;
  if (frames_f >= 9.2233720368547758e18) {
    frames = std::numeric_limits<std::int64_t>::max();
  } else if (frames_f >= 1.0) {
    frames = static_cast<std::int64_t>(frames_f);
  }
  return std::min(half, frames);
}

}  // namespace velmora::models
