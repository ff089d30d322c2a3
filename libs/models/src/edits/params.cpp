#include "velmora/models/edits/params.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "edits/messages.hpp"
#include "edits/support.hpp"
#include "velmora/models/edits/audio_speed.hpp"
#include "velmora/models/effect_instance.hpp"

namespace velmora::models {

using namespace edits_detail;

namespace {

// The volume's value rules: a scalar, finite, within 0..=10.
ModelResult<float> volume_value(const ParamValue& value) {
  const float* v = value.as_scalar();
  if (v == nullptr) return err(invalid(std::string(msg::kEffectParamsScalar)));
  if (!(std::isfinite(*v) && *v >= 0.0f && *v <= kVolumeMax)) {
    return err(invalid(msg::volume_range(float_text(kVolumeMax))));
  }
  return *v;
}

// The clip for a volume edit: it must exist and show media (no track checks).
ModelResult<Clip*> volume_clip(Project& project, ClipId id) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return clip;
  if (!(*clip)->content.is_media()) return err(invalid(std::string(msg::kVolumeNeedsMedia)));
  return clip;
}

}  // namespace

ModelResult<EffectInstance*> clip_effect_at_index(Clip& clip, std::uint32_t index) {
  if (index >= clip.effects.size()) return err(invalid(msg::effect_index_out_of_range(index)));
  return &clip.effects[index];
}

ModelResult<float> effect_param_value_as_scalar(const ParamValue& value) {
  if (const float* v = value.as_scalar()) return *v;
  return err(invalid(std::string(msg::kEffectParamsScalar)));
}

ModelResult<Generator*> clip_generator_mut(Clip& clip) {
  if (Generator* generator = clip.content.generator()) return generator;
  return err(invalid(std::string(msg::kShapeParamsNeedGenerated)));
}

ModelResult<std::size_t> project_add_effect(Project& project, ClipId id, std::string_view effect_id) {
  EffectInstance instance{std::string(effect_id), {}};
  if (ModelResult<void> valid = effect_instance_validate(instance); !valid) return err(std::move(valid).error());
  ModelResult<ClipPlace> place = locate_visual_clip(project, id);
  if (!place) return err(std::move(place).error());
  std::vector<EffectInstance>& effects = place->clip->effects;
  effects.push_back(std::move(instance));
  return effects.size() - 1;
}

ModelResult<void> project_move_effect(Project& project, ClipId id, std::size_t from, std::size_t to) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  std::vector<EffectInstance>& effects = (*clip)->effects;
  const std::size_t n = effects.size();
  if (from >= n) return err(invalid(msg::effect_from_out_of_range(from, n)));
  if (to >= n) return err(invalid(msg::effect_to_out_of_range(to, n)));
  const auto at = [&effects](std::size_t i) { return effects.begin() + static_cast<std::ptrdiff_t>(i); };
  if (from < to) {
    std::rotate(at(from), at(from + 1), at(to + 1));
  } else if (to < from) {
    std::rotate(at(to), at(from), at(from + 1));
  }
  return {};
}

ModelResult<void> project_remove_effect(Project& project, ClipId id, std::size_t index) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  std::vector<EffectInstance>& effects = (*clip)->effects;
  if (index >= effects.size()) return err(invalid(msg::effect_index_out_of_range(index)));
  effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(index));
  return {};
}

ModelResult<void> project_set_effect_param(Project& project, ClipId id, std::uint32_t effect_index,
                                           std::size_t param_index, float value) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  ModelResult<EffectInstance*> instance = clip_effect_at_index(**clip, effect_index);
  if (!instance) return err(std::move(instance).error());
  if (param_index > std::numeric_limits<std::uint32_t>::max()) {
    // No definition has that many parameters: the same refusal as any index past the end.
    ModelResult<const EffectDef*> def = effect_instance_def(**instance);
    if (!def) return err(std::move(def).error());
    return err(invalid(msg::effect_no_param_at((*instance)->effect_id, param_index)));
  }
  return effect_instance_set_param(**instance, static_cast<std::uint32_t>(param_index), value);
}

ModelResult<void> project_set_clip_transform(Project& project, ClipId id, const TransformValues& values,
                                             std::optional<core::RationalTime> tick) {
  if (ModelResult<void> valid = transform_values_validate(values); !valid) return valid;
  ModelResult<ClipPlace> track = locate_visual_track(project, id);
  if (!track) return err(std::move(track).error());
  const core::Rational rate = project.timeline.frame_rate;
  if (tick && tick->rate != rate) return err(ModelError::rate_mismatch(rate, tick->rate));
  ModelResult<ClipPlace> place = with_clip(*track, id);
  if (!place) return err(std::move(place).error());
  Clip& clip = *place->clip;
  if (!tick) {
    animated_transform_set_constants(clip.transform, values);
  } else {
    animated_transform_set_at_tick(clip.transform, clip_local_tick_clamped(clip, tick->value), values);
  }
  return {};
}

ModelResult<void> project_set_param_constant(Project& project, ClipId id, const ClipParam& param,
                                             const ParamValue& value) {
  if (param.kind == ClipParamKind::Volume) {
    ModelResult<float> volume = volume_value(value);
    if (!volume) return err(std::move(volume).error());
    ModelResult<Clip*> clip = volume_clip(project, id);
    if (!clip) return err(std::move(clip).error());
    param_set_constant((*clip)->volume, *volume);
    return {};
  }
  ModelResult<ClipPlace> place = locate_visual_clip(project, id);
  if (!place) return err(std::move(place).error());
  Clip& clip = *place->clip;
  switch (param.kind) {
    case ClipParamKind::Effect: {
      ModelResult<float> scalar = effect_param_value_as_scalar(value);
      if (!scalar) return err(std::move(scalar).error());
      ModelResult<EffectInstance*> instance = clip_effect_at_index(clip, param.effect);
      if (!instance) return err(std::move(instance).error());
      return effect_instance_set_param(**instance, param.param, *scalar);
    }
    case ClipParamKind::Shape: {
      ModelResult<Generator*> generator = clip_generator_mut(clip);
      if (!generator) return err(std::move(generator).error());
      return shape_set_param_constant(**generator, param.shape, value);
    }
    default:
      return animated_transform_set_constant(clip.transform, param, value);
  }
}

ModelResult<void> project_set_param_keyframe(Project& project, ClipId id, const ClipParam& param,
                                             core::RationalTime tick, const ParamValue& value, const Easing& easing) {
  if (param.kind == ClipParamKind::Volume) {
    if (ModelResult<void> valid = easing_validate(easing); !valid) return valid;
    ModelResult<float> volume = volume_value(value);
    if (!volume) return err(std::move(volume).error());
    ModelResult<Clip*> clip = volume_clip(project, id);
    if (!clip) return err(std::move(clip).error());
    ModelResult<std::int64_t> local = project_clip_local_tick(project, id, tick);
    if (!local) return err(std::move(local).error());
    keyframes_upsert_f32((*clip)->volume, *local, easing, *volume);
    return {};
  }
  ModelResult<ClipPlace> track = locate_visual_track(project, id);
  if (!track) return err(std::move(track).error());
  ModelResult<std::int64_t> local = project_clip_local_tick(project, id, tick);
  if (!local) return err(std::move(local).error());
  ModelResult<ClipPlace> place = with_clip(*track, id);
  if (!place) return err(std::move(place).error());
  Clip& clip = *place->clip;
  switch (param.kind) {
    case ClipParamKind::Effect: {
      ModelResult<float> scalar = effect_param_value_as_scalar(value);
      if (!scalar) return err(std::move(scalar).error());
      ModelResult<EffectInstance*> instance = clip_effect_at_index(clip, param.effect);
      if (!instance) return err(std::move(instance).error());
      return effect_instance_set_keyframe(**instance, param.param, *local, easing, *scalar);
    }
    case ClipParamKind::Shape: {
      ModelResult<Generator*> generator = clip_generator_mut(clip);
      if (!generator) return err(std::move(generator).error());
      return shape_set_param_keyframe(**generator, param.shape, *local, value, easing);
    }
    default:
      return animated_transform_set_keyframe(clip.transform, param, *local, value, easing);
  }
}

ModelResult<void> project_remove_param_keyframe(Project& project, ClipId id, const ClipParam& param,
                                                core::RationalTime tick) {
  if (param.kind == ClipParamKind::Volume) {
    ModelResult<Clip*> clip = volume_clip(project, id);
    if (!clip) return err(std::move(clip).error());
    ModelResult<std::int64_t> local = project_clip_local_tick(project, id, tick);
    if (!local) return err(std::move(local).error());
    if (!param_remove_keyframe((*clip)->volume, *local)) return err(invalid(msg::no_volume_keyframe(tick.value)));
    return {};
  }
  ModelResult<ClipPlace> track = locate_visual_track(project, id);
  if (!track) return err(std::move(track).error());
  ModelResult<std::int64_t> local = project_clip_local_tick(project, id, tick);
  if (!local) return err(std::move(local).error());
  ModelResult<ClipPlace> place = with_clip(*track, id);
  if (!place) return err(std::move(place).error());
  Clip& clip = *place->clip;
  switch (param.kind) {
    case ClipParamKind::Effect: {
      ModelResult<EffectInstance*> instance = clip_effect_at_index(clip, param.effect);
      if (!instance) return err(std::move(instance).error());
      return effect_instance_remove_keyframe(**instance, param.param, *local);
    }
    case ClipParamKind::Shape: {
      ModelResult<Generator*> generator = clip_generator_mut(clip);
      if (!generator) return err(std::move(generator).error());
      return shape_remove_param_keyframe(**generator, param.shape, *local);
    }
    default:
      return animated_transform_remove_keyframe(clip.transform, param, *local);
  }
}

ModelResult<std::int64_t> project_clip_local_tick(const Project& project, ClipId id, core::RationalTime tick) {
  const core::Rational rate = project.timeline.frame_rate;
  if (tick.rate != rate) return err(ModelError::rate_mismatch(rate, tick.rate));
  const Clip* clip = project_clip_by_id(project, id);
  if (clip == nullptr) return err(clip_not_found(id));
  const core::RationalTime& start = clip->timeline.start;
  if (start.rate != tick.rate) return err(ModelError::rate_mismatch(tick.rate, start.rate));
  const __int128 end = static_cast<__int128>(start.value) + clip->timeline.duration.value;
  if (tick.value < start.value || tick.value >= end) {
    return err(invalid(msg::keyframe_outside_clip(tick.value, to_string(id))));
  }
  // start <= tick here, so the difference is non-negative and fits.
  return static_cast<std::int64_t>(static_cast<__int128>(tick.value) - start.value);
}

ModelResult<void> clip_shift_keyframes(Clip& clip, std::int64_t delta) {
  if (ModelResult<void> r = animated_transform_shift_keyframes(clip.transform, delta); !r) return r;
  if (ModelResult<void> r = param_shift_keyframes(clip.volume, delta); !r) return r;
  for (EffectInstance& effect : clip.effects) {
    for (auto& [name, param] : effect.params) {
      if (ModelResult<void> r = param_shift_keyframes(param, delta); !r) return r;
    }
  }
  if (Generator* generator = clip.content.generator()) return shape_shift_keyframes(*generator, delta);
  return {};
}

}  // namespace velmora::models
