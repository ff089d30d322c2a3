// Look, effects, transitions, keyframes, speed and sound of one clip.
#include <cmath>
#include <string>
#include <vector>

#include "lowering.hpp"
#include "velmora/core/format.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/retime.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::ai::validate_detail {


namespace {

std::string joined_ids(auto defs) {
  std::string out;
  for (const auto& def : defs) {
    if (!out.empty()) out += ", ";
    out += def.id;
  }
  return out;
}

std::string_view slot_word(WireAnimationSlot slot) noexcept {
  switch (slot) {
    case WireAnimationSlot::In: return "in";
    case WireAnimationSlot::Out: return "out";
    case WireAnimationSlot::Combo: return "combo";
  }
  return "in";
}

// Only a clip that plays its own sound may be changed by the sound commands; otherwise the model
// is pointed at the audio-lane companion that does, when there is one.
Refusal require_audible(const models::Project& p, const models::Clip& clip, std::string_view tool,
                        std::string_view nothing_text) {
  if (models::timeline_clip_plays_own_audio(p.timeline, clip.id)) return std::nullopt;
  const std::string id = id_text(clip.id.value);
  if (clip.link) {
    if (auto companion = find_linked_audio_companion(p, *clip.link)) {
      const std::string other = id_text(companion->value);
      return core::fill(texts::kAudioThroughCompanion, {id, other, tool, other});
    }
  }
  return core::fill(nothing_text, {id});
}

}  // namespace

// --- look ---

Validated lower(const SetClipTransform& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  models::TransformValues v = models::animated_transform_at((*found)->transform, 0);
  const auto take = [](float& field, const std::optional<double>& given) {
    if (given) field = static_cast<float>(*given);
  };
  take(v.position_x, c.position_x);
  take(v.position_y, c.position_y);
  take(v.anchor_x, c.anchor_x);
  take(v.anchor_y, c.anchor_y);
  take(v.scale, c.scale);
  take(v.rotation, c.rotation);
  take(v.opacity, c.opacity);
  if (auto checked = models::transform_values_validate(v); !checked) {
    // The model's transform errors already read "invalid transform: ..."; never say it twice.
    std::string text = model_error_text(checked.error());
    if (text.rfind(texts::kInvalidTransform, 0) != 0) text.insert(0, texts::kInvalidTransform);
    return refuse(std::move(text));
  }
  return edit(Action::SetClipTransform{(*found)->id, v, std::nullopt});
}

Validated lower(const SetClipCrop& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  const models::Track* track = track_of_clip(p, clip.id);
  if (track != nullptr && track->kind == models::TrackKind::Audio) {
    return refuse(core::fill(texts::kCropAudioLane, {id_text(c.clip)}));
  }
  const models::CropRect& cur = clip.crop;
  auto left = fraction_or_default("left", c.left, cur.x);
  if (!left) return refuse(std::move(left));
  auto top = fraction_or_default("top", c.top, cur.y);
  if (!top) return refuse(std::move(top));
  auto right = fraction_or_default("right", c.right, 1.0f - cur.x - cur.w);
  if (!right) return refuse(std::move(right));
  auto bottom = fraction_or_default("bottom", c.bottom, 1.0f - cur.y - cur.h);
  if (!bottom) return refuse(std::move(bottom));
  const models::CropRect crop{*left, *top, 1.0f - *left - *right, 1.0f - *top - *bottom};
  if (!models::crop_rect_validate(crop)) {
    return refuse(core::fill(texts::kCropNothingLeft, {num(*left), num(*right), num(*top), num(*bottom)}));
  }
  return edit(Action::SetClipCrop{clip.id, crop, c.flip_h.value_or(clip.flip_h), c.flip_v.value_or(clip.flip_v)});
}

Validated lower(const SetClipMask& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_visual_frame(p, **found, texts::kMasksNeedFrame)) return refuse(std::move(*refused));
  if (auto refused = require_media_clip(**found, "set_clip_mask")) return refuse(std::move(*refused));
  std::optional<models::Mask> mask;
  if (c.mask) {
    auto converted = mask_from_wire(*c.mask);
    if (!converted) return refuse(std::move(converted));
    mask = *converted;
  }
  return edit(Action::SetClipMask{(*found)->id, mask});
}

Validated lower(const SetClipChroma& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_visual_frame(p, **found, texts::kChromaNeedsFrame)) return refuse(std::move(*refused));
  if (auto refused = require_media_clip(**found, "set_clip_chroma")) return refuse(std::move(*refused));
  std::optional<models::ChromaKey> key;
  if (c.chroma) {
    auto converted = chroma_key_from_wire(*c.chroma);
    if (!converted) return refuse(std::move(converted));
    key = *converted;
  }
  return edit(Action::SetClipChroma{(*found)->id, key});
}

Validated lower(const SetClipStabilize& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  if (auto refused = require_visual_frame(p, clip, texts::kStabilizeNeedsFrame)) return refuse(std::move(*refused));
  if (auto refused = require_media_clip(clip, "set_clip_stabilize")) return refuse(std::move(*refused));
  const models::MediaSource* media = models::project_media_by_id(p, clip.content.media()->media);
  if (media != nullptr && media->is_image) return refuse(core::fill(texts::kStillImage, {id_text(c.clip)}));
  std::optional<models::StabilizeLevel> level;
  if (c.level) level = model_stabilize_level(*c.level);
  return edit(Action::SetClipStabilize{clip.id, level});
}

Validated lower(const SetClipFilter& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_visual_frame(p, **found, texts::kFiltersNeedFrame)) return refuse(std::move(*refused));
  std::optional<models::Filter> filter;
  if (c.filter) {
    auto converted = filter_from_wire(*c.filter);
    if (!converted) return refuse(std::move(converted));
    filter = std::move(*converted);
  }
  return edit(Action::SetClipFilter{(*found)->id, std::move(filter)});
}

Validated lower(const SetClipAdjustments& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_visual_frame(p, **found, texts::kAdjustmentsNeedFrame)) {
    return refuse(std::move(*refused));
  }
  models::ColorAdjustments adjust = (*found)->adjust;
  const std::pair<const char*, std::pair<const std::optional<double>*, float*>> fields[] = {
      {"brightness", {&c.brightness, &adjust.brightness}}, {"contrast", {&c.contrast, &adjust.contrast}},
      {"saturation", {&c.saturation, &adjust.saturation}}, {"exposure", {&c.exposure, &adjust.exposure}},
      {"temperature", {&c.temperature, &adjust.temperature}}};
  for (const auto& [name, slot] : fields) {
    if (!*slot.first) continue;
    auto value = signed_unit_value(name, **slot.first);
    if (!value) return refuse(std::move(value));
    *slot.second = *value;
  }
  if (auto checked = models::color_adjustments_validate(adjust); !checked) {
    return refuse(model_error_text(checked.error()));
  }
  return edit(Action::SetClipAdjustments{(*found)->id, adjust});
}

Validated lower(const SetClipAnimation& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  if (auto refused = require_visual_frame(p, clip, texts::kAnimationsNeedFrame)) return refuse(std::move(*refused));
  const models::AnimationSlot slot = model_animation_slot(c.slot);
  if (!c.animation) return edit(Action::SetClipAnimation{clip.id, slot, std::nullopt});
  const models::AnimationDef* def = models::animation_def_by_id(*c.animation);
  if (def == nullptr) return refuse(core::fill(texts::kUnknownAnimation, {*c.animation}));
  if (def->slot != slot) return refuse(core::fill(texts::kAnimationSlot, {*c.animation, slot_word(c.slot)}));
  const models::Generator* generator = clip.content.generator();
  const bool is_text = generator != nullptr && generator->kind() == models::GeneratorKind::Text;
  if (def->text_preset && !is_text) return refuse(core::fill(texts::kTextOnlyAnimation, {*c.animation}));
  return edit(Action::SetClipAnimation{clip.id, slot, models::AnimationRef{*c.animation}});
}

Validated lower(const SetAudioRole& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Track* track = track_of_clip(p, (*found)->id);
  if (track == nullptr || track->kind != models::TrackKind::Audio) {
    return refuse(core::fill(texts::kAudioRoleLane, {id_text(c.clip)}));
  }
  std::optional<models::AudioRole> role;
  if (c.role) role = model_audio_role(*c.role);
  return edit(Action::SetAudioRole{(*found)->id, role});
}

// --- effects ---

Validated lower(const AddEffect& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_visual_frame(p, **found, texts::kEffectsNeedFrame)) return refuse(std::move(*refused));
  if (models::effect_def_by_id(c.effect) == nullptr) {
    return refuse(core::fill(texts::kUnknownEffect, {c.effect, joined_ids(models::effect_defs())}));
  }
  return edit(Action::AddEffect{(*found)->id, c.effect});
}

Validated lower(const RemoveEffect& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_effect_index(**found, c.index)) return refuse(std::move(*refused));
  return edit(Action::RemoveEffect{(*found)->id, c.index});
}

Validated lower(const MoveEffect& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_effect_index(**found, c.from_index)) return refuse(std::move(*refused));
  if (auto refused = require_effect_index(**found, c.to_index)) return refuse(std::move(*refused));
  if (c.from_index == c.to_index) {
    return refuse(core::fill(texts::kEffectAlreadyThere, {id_text(c.from_index), id_text(c.clip), id_text(c.to_index)}));
  }
  return edit(Action::MoveEffect{(*found)->id, c.from_index, c.to_index});
}

Validated lower(const SetEffectParam& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_effect_index(**found, c.index)) return refuse(std::move(*refused));
  const std::string& effect_id = (*found)->effects[c.index].effect_id;
  const models::EffectDef* def = models::effect_def_by_id(effect_id);
  if (def == nullptr) return refuse(core::fill(texts::kEffectNotInCatalog, {effect_id, id_text(c.clip)}));
  std::size_t position = def->params.size();
  std::string names;
  for (std::size_t i = 0; i < def->params.size(); ++i) {
    if (def->params[i].name == c.param && position == def->params.size()) position = i;
    if (!names.empty()) names += ", ";
    names += def->params[i].name;
  }
  if (position == def->params.size()) {
    return refuse(core::fill(texts::kNoSuchEffectParam, {effect_id, c.param, names}));
  }
  const models::EffectParamDef& param = def->params[position];
  if (!std::isfinite(c.value) || c.value < static_cast<double>(param.min) || c.value > static_cast<double>(param.max)) {
    return refuse(core::fill(texts::kEffectParamRange, {c.param, num(param.min), num(param.max), num(c.value)}));
  }
  return edit(Action::SetEffectParam{(*found)->id, c.index, position, static_cast<float>(c.value)});
}

// --- transitions ---

Validated lower(const AddTransition& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_compositing_lane(p, **found)) return refuse(std::move(*refused));
  if (models::transition_def_by_id(c.transition) == nullptr) {
    return refuse(core::fill(texts::kUnknownTransition, {c.transition, joined_ids(models::transition_defs())}));
  }
  if (!clip_has_right_neighbour(p, **found)) return refuse(core::fill(texts::kNoRightNeighbour, {id_text(c.clip)}));
  return edit(Action::AddTransition{(*found)->id, c.transition});
}

Validated lower(const RemoveTransition& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_right_cut_transition(p, **found)) return refuse(std::move(*refused));
  return edit(Action::RemoveTransition{(*found)->id});
}

Validated lower(const SetTransition& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_right_cut_transition(p, **found)) return refuse(std::move(*refused));
  if (!(std::isfinite(c.seconds) && c.seconds > 0.0)) {
    return refuse(core::fill(texts::kTransitionDuration, {num(c.seconds)}));
  }
  const core::Rational rate = p.timeline.frame_rate;
  auto ticks = seconds_to_frame_count(rate.num, rate.den, "duration", c.seconds);
  if (!ticks) return refuse(std::move(ticks));
  return edit(Action::SetTransition{(*found)->id, std::max<std::int64_t>(*ticks, 1)});
}

// --- keyframes ---

Validated lower(const SetParamKeyframe& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  auto tick = keyframe_tick_in_clip(p.timeline.frame_rate, c.clip, (*found)->timeline, c.at);
  if (!tick) return refuse(std::move(tick));
  auto value = param_value_from_wire(c.param, c.value, c.position);
  if (!value) return refuse(std::move(value));
  const models::Easing easing = c.easing ? model_easing(*c.easing) : models::Easing::linear();
  return edit(Action::SetParamKeyframe{(*found)->id, model_clip_param(c.param), *tick, model_param_value(*value), easing});
}

Validated lower(const RemoveParamKeyframe& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  auto tick = keyframe_tick_in_clip(p.timeline.frame_rate, c.clip, (*found)->timeline, c.at);
  if (!tick) return refuse(std::move(tick));
  return edit(Action::RemoveParamKeyframe{(*found)->id, model_clip_param(c.param), *tick});
}

Validated lower(const SetParamConstant& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  auto value = param_value_from_wire(c.param, c.value, c.position);
  if (!value) return refuse(std::move(value));
  return edit(Action::SetParamConstant{(*found)->id, model_clip_param(c.param), model_param_value(*value)});
}

// --- speed ---

Validated lower(const SetClipSpeed& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  if (auto refused = require_media_clip(clip, "set_clip_speed")) return refuse(std::move(*refused));
  core::Rational speed = clip.speed;
  if (c.speed) {
    auto converted = speed_to_rational(*c.speed);
    if (!converted) return refuse(std::move(converted));
    speed = *converted;
  }
  return edit(Action::SetClipSpeed{clip.id, static_cast<std::uint32_t>(speed.num), static_cast<std::uint32_t>(speed.den),
                                   c.reversed.value_or(clip.reversed)});
}

Validated lower(const SetSpeedCurve& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_media_clip(**found, "set_speed_curve")) return refuse(std::move(*refused));
  std::optional<models::Param<float>> curve;
  if (c.preset) {
    const auto keyframes = models::speed_curve_preset_by_id(*c.preset);
    if (!keyframes) return refuse(core::fill(texts::kUnknownSpeedPreset, {*c.preset}));
    curve = models::Param<float>::keyframed(std::vector<models::Keyframe<float>>(keyframes->begin(), keyframes->end()));
  }
  return edit(Action::SetSpeedCurve{(*found)->id, std::move(curve)});
}

Validated lower(const SetClipPitch& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_media_clip(**found, "set_clip_pitch")) return refuse(std::move(*refused));
  return edit(Action::SetClipPitch{(*found)->id, c.preserve_pitch});
}

// --- sound ---

Validated lower(const SetClipAudio& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  if (auto refused = require_media_clip(clip, "set_clip_audio")) return refuse(std::move(*refused));
  if (auto refused = require_audible(p, clip, "set_clip_audio", texts::kNothingAudibleToAdjust)) {
    return refuse(std::move(*refused));
  }
  std::optional<float> volume;
  if (c.volume) {
    if (!(std::isfinite(*c.volume) && *c.volume >= 0.0 && *c.volume <= 10.0)) {
      return refuse(core::fill(texts::kVolume, {num(*c.volume)}));
    }
    volume = static_cast<float>(*c.volume);
  }
  auto fade_in = clip_seconds_to_ticks(p, "fade_in", c.fade_in, clip.fade_in, clip);
  if (!fade_in) return refuse(std::move(fade_in));
  auto fade_out = clip_seconds_to_ticks(p, "fade_out", c.fade_out, clip.fade_out, clip);
  if (!fade_out) return refuse(std::move(fade_out));
  const core::Rational rate = p.timeline.frame_rate;
  return edit(Action::SetClipAudio{clip.id, volume, core::RationalTime(*fade_in, rate), core::RationalTime(*fade_out, rate)});
}

Validated lower(const SetDenoise& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  if (auto refused = require_media_clip(**found, "set_denoise")) return refuse(std::move(*refused));
  if (auto refused = require_audible(p, **found, "set_denoise", texts::kNothingAudibleToClean)) {
    return refuse(std::move(*refused));
  }
  return edit(Action::SetDenoise{(*found)->id, c.denoise});
}

}  // namespace velmora::ai::validate_detail
