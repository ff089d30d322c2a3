// The clip's animated transform: evaluation, checks and edits.
#include <algorithm>
#include <cmath>
#include <string>

#include "velmora/models/clip.hpp"

namespace velmora::models {
namespace {

ModelError transform_error(const char* message) { return ModelError::invalid_transform(message); }

bool finite(float v) noexcept { return std::isfinite(v); }

// Checks the value for a transform parameter; returns the target kind on success.
ModelResult<void> check_value(const ClipParam& param, const ParamValue& value) {
  switch (param.kind) {
    case ClipParamKind::Position:
    case ClipParamKind::AnchorPoint: {
      const Vec2* v = value.as_vec2();
      if (v == nullptr) return core::err(ModelError::invalid_parameter("expected a vec2 value"));
      if (!finite(v->x) || !finite(v->y)) {
        return core::err(transform_error(param.kind == ClipParamKind::Position ? "non-finite component"
                                                                                : "non-finite anchor"));
      }
      return {};
    }
    case ClipParamKind::Scale:
    case ClipParamKind::Rotation:
    case ClipParamKind::Opacity: {
      const float* v = value.as_scalar();
      if (v == nullptr) return core::err(ModelError::invalid_parameter("expected a scalar value"));
      if (!finite(*v)) return core::err(transform_error("non-finite component"));
      if (param.kind == ClipParamKind::Scale && !(*v > 0.0f)) return core::err(transform_error("scale must be positive"));
      if (param.kind == ClipParamKind::Opacity && (*v < 0.0f || *v > 1.0f)) {
        return core::err(transform_error("opacity must be in 0..=1"));
      }
      return {};
    }
    default:
      return core::err(ModelError::invalid_parameter("parameter is not a clip transform property"));
  }
}

ModelResult<void> require_transform_param(const ClipParam& param) {
  switch (param.kind) {
    case ClipParamKind::Position:
    case ClipParamKind::AnchorPoint:
    case ClipParamKind::Scale:
    case ClipParamKind::Rotation:
    case ClipParamKind::Opacity: return {};
    default: return core::err(ModelError::invalid_parameter("parameter is not a clip transform property"));
  }
}

Param<float>* scalar_target(AnimatedTransform& t, ClipParamKind k) noexcept {
  switch (k) {
    case ClipParamKind::Scale: return &t.scale;
    case ClipParamKind::Rotation: return &t.rotation;
    case ClipParamKind::Opacity: return &t.opacity;
    default: return nullptr;
  }
}

Param<Vec2>* vec2_target(AnimatedTransform& t, ClipParamKind k) noexcept {
  if (k == ClipParamKind::Position) return &t.position;
  if (k == ClipParamKind::AnchorPoint) return &t.anchor_point;
  return nullptr;
}

}  // namespace

TransformValues animated_transform_at_time(const AnimatedTransform& t, double time) noexcept {
  const Vec2 pos = param_value_at(t.position, time);
  const Vec2 anchor = param_value_at(t.anchor_point, time);
  const float scale = param_value_at(t.scale, time);
  const float rotation = param_value_at(t.rotation, time);
  const float opacity = param_value_at(t.opacity, time);
  return TransformValues{pos.x, pos.y, anchor.x, anchor.y, scale, rotation, opacity};
}

TransformValues animated_transform_at(const AnimatedTransform& t, std::int64_t tick) noexcept {
  return animated_transform_at_time(t, static_cast<double>(tick));
}

ModelResult<void> transform_values_validate(const TransformValues& v) {
  for (const float c : {v.position_x, v.position_y, v.anchor_x, v.anchor_y, v.scale, v.rotation, v.opacity}) {
    if (!finite(c)) return core::err(transform_error("non-finite component"));
  }
  if (!(v.scale > 0.0f)) return core::err(transform_error("scale must be positive"));
  if (v.opacity < 0.0f || v.opacity > 1.0f) return core::err(transform_error("opacity must be in 0..=1"));
  return {};
}

void animated_transform_set_constants(AnimatedTransform& t, const TransformValues& v) {
  param_set_constant(t.position, Vec2{v.position_x, v.position_y});
  param_set_constant(t.anchor_point, Vec2{v.anchor_x, v.anchor_y});
  param_set_constant(t.scale, v.scale);
  param_set_constant(t.rotation, v.rotation);
  param_set_constant(t.opacity, v.opacity);
}

namespace {
template <class T>
void set_at_tick(Param<T>& p, std::int64_t tick, T value) {
  if (p.is_constant()) {
    param_set_constant(p, value);
  } else {
    param_upsert_keyframe(p, tick, value, Easing::linear());
  }
}
}  // namespace

void animated_transform_set_at_tick(AnimatedTransform& t, std::int64_t tick, const TransformValues& v) {
  set_at_tick(t.position, tick, Vec2{v.position_x, v.position_y});
  set_at_tick(t.anchor_point, tick, Vec2{v.anchor_x, v.anchor_y});
  set_at_tick(t.scale, tick, v.scale);
  set_at_tick(t.rotation, tick, v.rotation);
  set_at_tick(t.opacity, tick, v.opacity);
}

ModelResult<void> animated_transform_shift_keyframes(AnimatedTransform& t, std::int64_t delta) {
  if (auto r = param_shift_keyframes(t.position, delta); !r) return r;
  if (auto r = param_shift_keyframes(t.anchor_point, delta); !r) return r;
  if (auto r = param_shift_keyframes(t.scale, delta); !r) return r;
  if (auto r = param_shift_keyframes(t.rotation, delta); !r) return r;
  return param_shift_keyframes(t.opacity, delta);
}

ModelResult<void> animated_transform_set_constant(AnimatedTransform& t, const ClipParam& param,
                                                  const ParamValue& value) {
  if (auto r = check_value(param, value); !r) return r;
  const Vec2* vec = value.as_vec2();
  const float* scalar = value.as_scalar();
  if (auto* v = vec2_target(t, param.kind); v != nullptr && vec != nullptr) {
    param_set_constant(*v, *vec);
  } else if (auto* s = scalar_target(t, param.kind); s != nullptr && scalar != nullptr) {
    param_set_constant(*s, *scalar);
  }
  return {};
}

ModelResult<void> animated_transform_set_keyframe(AnimatedTransform& t, const ClipParam& param, std::int64_t tick,
                                                  const ParamValue& value, const Easing& easing) {
  if (auto r = easing_validate(easing); !r) return r;
  if (auto r = check_value(param, value); !r) return r;
  const Vec2* vec = value.as_vec2();
  const float* scalar = value.as_scalar();
  if (auto* v = vec2_target(t, param.kind); v != nullptr && vec != nullptr) {
    param_upsert_keyframe(*v, tick, *vec, easing);
  } else if (auto* s = scalar_target(t, param.kind); s != nullptr && scalar != nullptr) {
    param_upsert_keyframe(*s, tick, *scalar, easing);
  }
  return {};
}

ModelResult<void> animated_transform_remove_keyframe(AnimatedTransform& t, const ClipParam& param,
                                                     std::int64_t tick) {
  if (auto r = require_transform_param(param); !r) return r;
  bool removed = false;
  if (auto* v = vec2_target(t, param.kind)) {
    removed = param_remove_keyframe(*v, tick);
  } else if (auto* s = scalar_target(t, param.kind)) {
    removed = param_remove_keyframe(*s, tick);
  }
  if (!removed) {
    return core::err(ModelError::invalid_parameter("no " + std::string(clip_param_kind_name(param.kind)) +
                                                   " keyframe at tick " + std::to_string(tick)));
  }
  return {};
}

std::int64_t clip_local_tick_clamped(const Clip& clip, std::int64_t tick) noexcept {
  std::int64_t local = 0;
  if (__builtin_sub_overflow(tick, clip.timeline.start.value, &local)) {
    // Beyond the i64 range on either side: the sign of the true difference decides.
    return tick < clip.timeline.start.value ? 0 : std::max<std::int64_t>(clip.timeline.duration.value, 1) - 1;
  }
  if (local < 0) return 0;
  const std::int64_t hi = std::max<std::int64_t>(clip.timeline.duration.value, 1) - 1;
  return local < hi ? local : hi;
}

}  // namespace velmora::models
