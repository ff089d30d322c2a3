#pragma once
// The nested wire values of edit commands turned into project-model values, with the model's own
// checks run on them, and the one-to-one maps from wire enumerations to model enumerations.
// Failures are the exact texts the language model reads.

#include <optional>

#include "velmora/ai/wire/value_checks.hpp"
#include "velmora/ai/wire/values.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::ai {

// Feather 0 when absent and within 0..=1, then the model's feather check.
Checked<models::Mask> mask_from_wire(const WireMask& mask);
// Strength and shadow 0 when absent, each within 0..=1 (strength first), then the model's check.
Checked<models::ChromaKey> chroma_key_from_wire(const WireChromaKey& chroma);
// Intensity 0.8 when absent and within 0..=1, then the model's check; an id outside the filter
// catalogue is answered with the list of the ten filter ids.
Checked<models::Filter> filter_from_wire(const WireFilter& filter);

// The generator a command asks for. `current` is the clip's generator when one is replaced:
// new text keeps a current text's whole style (else the default style); a new shape keeps a
// current shape's width and height at the clip's start where the command gives none, and its
// corner radius and stroke (else 200 × 200, radius 0, no stroke). Sizes become constants.
// No range checks here: the engine's generator check and the lane rule do that.
models::Generator generator_from_wire(const WireGenerator& wire, const models::Generator* current);

// A keyframe or constant value in the model's form (scalar, or x/y for position).
models::ParamValue model_param_value(const ParamValue& value);

// Wire enumerations to the model's, value for value.
models::TrackKind model_track_kind(WireTrackKind kind) noexcept;
models::ClipParam model_clip_param(WireClipParam param) noexcept;
models::Easing model_easing(WireEasing easing) noexcept;
models::StabilizeLevel model_stabilize_level(WireStabilizeLevel level) noexcept;
models::AnimationSlot model_animation_slot(WireAnimationSlot slot) noexcept;
models::AudioRole model_audio_role(WireAudioRole role) noexcept;
models::MarkerColor model_marker_color(WireMarkerColor color) noexcept;
models::CanvasAspect model_canvas_aspect(WireCanvasAspect aspect) noexcept;
models::MaskKind model_mask_kind(WireMaskKind kind) noexcept;

}  // namespace velmora::ai
