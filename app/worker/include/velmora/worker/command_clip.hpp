#pragma once
// Clip commands of the inspector: speed and audio, look, effects, transitions, keyframes, and
// the project-wide canvas and assistant rules. Each is one undo step (with linkage on, a timing
// change covers the clip's whole link group in that one step).

#include <cstdint>
#include <optional>
#include <string>

#include "velmora/models/clip_param.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/param.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::worker::cmd {

struct SetClipSpeed { std::string clip; std::int32_t numerator = 1; std::int32_t denominator = 1; bool reversed = false; };
struct SetClipPitch { std::string clip; bool preserve = true; };
struct SetDenoise { std::string clip; bool denoise = false; };
// Absent: no ramp. Keyframe ticks are per-mille positions of the clip.
struct SetSpeedCurve { std::string clip; std::optional<models::Param<float>> curve; };
struct SetSpeedCurvePoint { std::string clip; std::uint64_t index = 0; float value = 1.0f; };
struct SetClipAudio { std::string clip; std::optional<float> volume; float fade_in_s = 0.0f; float fade_out_s = 0.0f; };
struct DuckUnderVoice { std::string clip; };  // the music clip
struct DetectBeats { std::string clip; };
struct ClearBeats { std::string clip; };

struct SetClipCrop { std::string clip; models::CropRect crop; bool flip_h = false; bool flip_v = false; };
struct SetClipFilter { std::string clip; std::string filter; float strength = 0.0f; };  // blank: none
struct SetClipLut { std::string clip; std::string lut; float strength = 0.0f; };        // empty: none
struct SetClipAdjust { std::string clip; models::ColorAdjustments adjust; };
// slot "in", "out" or "combo"; an empty animation id clears the slot.
struct SetClipAnimation { std::string clip; std::string slot; std::string animation; };

struct AddEffect { std::string clip; std::string effect; };
struct RemoveEffect { std::string clip; std::uint32_t index = 0; };
struct SetEffectParam { std::string clip; std::string param; std::uint32_t index = 0; float value = 0.0f; };
// The transition at the junction after the clip.
struct AddTransition { std::string clip; std::string transition; };
struct RemoveTransition { std::string clip; };
struct SetTransition { std::string clip; std::int64_t duration = 0; };

// Aspect codes 0..5: auto, 16:9, 9:16, 1:1, 4:5, 21:9 (anything else: auto).
struct SetCanvas { std::uint32_t aspect = 0; models::Rgb background; };
struct SetProjectRules { std::string rules; };

// Keyframes of one parameter: Position, AnchorPoint, Scale, Rotation, Opacity or Volume. `y` is
// read only by the two-component ones (Position, AnchorPoint).
struct SetParamKeyframe {
  std::string clip;
  std::int64_t tick = 0;
  models::ClipParamKind param = models::ClipParamKind::Position;
  float x = 0.0f;
  float y = 0.0f;
  models::Easing easing;
};
struct RemoveParamKeyframe { std::string clip; std::int64_t tick = 0; models::ClipParamKind param = models::ClipParamKind::Position; };
// Every transform keyframe at one tick: moved to another tick, or removed.
struct RetimeKeyframes { std::string clip; std::int64_t from = 0; std::int64_t to = 0; };
struct RemoveKeyframes { std::string clip; std::int64_t tick = 0; };

}  // namespace velmora::worker::cmd
