#pragma once
// Parameter, keyframe and effect edits: the clip's effect chain, effect parameters, the whole
// transform, and one parameter at a time named by a ClipParam (transform, volume, effect or shape
// parameter). Keyframe ticks are clip-local: tick 0 is the clip's first frame on the timeline.
//
// "Clip-level checks", in order: ClipNotFound (not in the index), TrackNotFound, and
// TrackCannotHoldClip for a clip on an Audio track; the volume edits skip them (a volume applies
// on any track). The owning records check values before they store them, so a refused edit
// changes nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/param.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

// Appends a new instance (all parameters at their defaults) and returns its index. The catalogue
// check comes before the clip-level checks.
ModelResult<std::size_t> project_add_effect(Project& project, ClipId id, std::string_view effect_id);
// The effect at `from` ends up at `to`; the others keep their order. Only ClipNotFound as clip check.
ModelResult<void> project_move_effect(Project& project, ClipId id, std::size_t from, std::size_t to);
ModelResult<void> project_remove_effect(Project& project, ClipId id, std::size_t index);
// The parameter becomes a constant, dropping its keyframes. Only ClipNotFound as clip check.
ModelResult<void> project_set_effect_param(Project& project, ClipId id, std::uint32_t effect_index,
                                           std::size_t param_index, float value);

// Without a tick all five transform parameters become constants; with one, each is set at the
// clip-local tick (clamped into the clip): constants take the value, keyframed ones get a Linear
// keyframe there.
ModelResult<void> project_set_clip_transform(Project& project, ClipId id, const TransformValues& values,
                                             std::optional<core::RationalTime> tick);

ModelResult<void> project_set_param_constant(Project& project, ClipId id, const ClipParam& param,
                                             const ParamValue& value);
ModelResult<void> project_set_param_keyframe(Project& project, ClipId id, const ClipParam& param,
                                             core::RationalTime tick, const ParamValue& value, const Easing& easing);
ModelResult<void> project_remove_param_keyframe(Project& project, ClipId id, const ClipParam& param,
                                                core::RationalTime tick);

// tick - start for a tick at the timeline rate inside [start, start + duration) of the clip;
// else RateMismatch, ClipNotFound or "keyframe position <tick> is outside clip ClipId#<n>".
ModelResult<std::int64_t> project_clip_local_tick(const Project& project, ClipId id, core::RationalTime tick);

// Adds delta to every keyframe tick of the transform, the volume, each effect's parameters and a
// shape's parameters (not the speed curve, whose ticks are per-mille positions). Stops at the
// first overflow with TimeOverflow, leaving what was shifted before it: callers shift a copy.
ModelResult<void> clip_shift_keyframes(Clip& clip, std::int64_t delta);

// The effect at the index, or "effect index <i> out of range".
ModelResult<EffectInstance*> clip_effect_at_index(Clip& clip, std::uint32_t index);
// The float of a Scalar, else "effect parameters take a scalar value".
ModelResult<float> effect_param_value_as_scalar(const ParamValue& value);
// The generator of a generated clip, else "shape parameters apply only to generated clips".
ModelResult<Generator*> clip_generator_mut(Clip& clip);

}  // namespace velmora::models
