#pragma once
// The 47 edit commands the language model may send, one record per edit tool, and
// `WireCommand`, the command as one tagged value. The records are plain data: one member per
// JSON key, in declaration order (the order of the array form and of the schema properties).
// Ids are bare unsigned numbers; times are seconds as the model sent them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velmora/ai/wire/values.hpp"

namespace velmora::ai {

struct AddTrack {
  WireTrackKind kind = WireTrackKind::Video;
  std::string name;
  std::optional<std::uint32_t> index;
  friend bool operator==(const AddTrack&, const AddTrack&) = default;
};

struct AddClip {
  std::uint64_t track = 0;
  std::uint64_t media = 0;
  double source_start = 0.0;
  double source_duration = 0.0;
  double start = 0.0;
  friend bool operator==(const AddClip&, const AddClip&) = default;
};

struct ExtractAudio {
  std::uint64_t clip = 0;
  std::uint64_t track = 0;
  friend bool operator==(const ExtractAudio&, const ExtractAudio&) = default;
};

struct DuplicateClip {
  std::uint64_t clip = 0;
  std::uint64_t to_track = 0;
  double start = 0.0;
  friend bool operator==(const DuplicateClip&, const DuplicateClip&) = default;
};

struct AddGenerated {
  std::uint64_t track = 0;
  WireGenerator generator;
  double start = 0.0;
  double duration = 0.0;
  friend bool operator==(const AddGenerated&, const AddGenerated&) = default;
};

struct SetGenerator {
  std::uint64_t clip = 0;
  WireGenerator generator;
  friend bool operator==(const SetGenerator&, const SetGenerator&) = default;
};

struct SetClipTransform {
  std::uint64_t clip = 0;
  std::optional<double> position_x;
  std::optional<double> position_y;
  std::optional<double> anchor_x;
  std::optional<double> anchor_y;
  std::optional<double> scale;
  std::optional<double> rotation;
  std::optional<double> opacity;
  friend bool operator==(const SetClipTransform&, const SetClipTransform&) = default;
};

struct SetClipCrop {
  std::uint64_t clip = 0;
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  friend bool operator==(const SetClipCrop&, const SetClipCrop&) = default;
};

struct AddEffect {
  std::uint64_t clip = 0;
  std::string effect;
  friend bool operator==(const AddEffect&, const AddEffect&) = default;
};

struct RemoveEffect {
  std::uint64_t clip = 0;
  std::uint32_t index = 0;
  friend bool operator==(const RemoveEffect&, const RemoveEffect&) = default;
};

struct MoveEffect {
  std::uint64_t clip = 0;
  std::uint32_t from_index = 0;
  std::uint32_t to_index = 0;
  friend bool operator==(const MoveEffect&, const MoveEffect&) = default;
};

struct SetEffectParam {
  std::uint64_t clip = 0;
  std::uint32_t index = 0;
  std::string param;
  double value = 0.0;
  friend bool operator==(const SetEffectParam&, const SetEffectParam&) = default;
};

struct AddTransition {
  std::uint64_t clip = 0;
  std::string transition;
  friend bool operator==(const AddTransition&, const AddTransition&) = default;
};

struct RemoveTransition {
  std::uint64_t clip = 0;
  friend bool operator==(const RemoveTransition&, const RemoveTransition&) = default;
};

struct SetTransition {
  std::uint64_t clip = 0;
  double seconds = 0.0;
  friend bool operator==(const SetTransition&, const SetTransition&) = default;
};

struct SetParamKeyframe {
  std::uint64_t clip = 0;
  WireClipParam param = WireClipParam::Position;
  double at = 0.0;
  std::optional<double> value;
  std::optional<WirePoint> position;
  std::optional<WireEasing> easing;
  friend bool operator==(const SetParamKeyframe&, const SetParamKeyframe&) = default;
};

struct RemoveParamKeyframe {
  std::uint64_t clip = 0;
  WireClipParam param = WireClipParam::Position;
  double at = 0.0;
  friend bool operator==(const RemoveParamKeyframe&, const RemoveParamKeyframe&) = default;
};

struct SetParamConstant {
  std::uint64_t clip = 0;
  WireClipParam param = WireClipParam::Position;
  std::optional<double> value;
  std::optional<WirePoint> position;
  friend bool operator==(const SetParamConstant&, const SetParamConstant&) = default;
};

struct SetClipSpeed {
  std::uint64_t clip = 0;
  std::optional<double> speed;
  std::optional<bool> reversed;
  friend bool operator==(const SetClipSpeed&, const SetClipSpeed&) = default;
};

struct SetSpeedCurve {
  std::uint64_t clip = 0;
  std::optional<std::string> preset;
  friend bool operator==(const SetSpeedCurve&, const SetSpeedCurve&) = default;
};

struct SetClipPitch {
  std::uint64_t clip = 0;
  bool preserve_pitch = false;
  friend bool operator==(const SetClipPitch&, const SetClipPitch&) = default;
};

struct SetClipAudio {
  std::uint64_t clip = 0;
  std::optional<double> volume;
  std::optional<double> fade_in;
  std::optional<double> fade_out;
  friend bool operator==(const SetClipAudio&, const SetClipAudio&) = default;
};

struct SetDenoise {
  std::uint64_t clip = 0;
  bool denoise = false;
  friend bool operator==(const SetDenoise&, const SetDenoise&) = default;
};

struct SetClipMask {
  std::uint64_t clip = 0;
  std::optional<WireMask> mask;
  friend bool operator==(const SetClipMask&, const SetClipMask&) = default;
};

struct SetClipChroma {
  std::uint64_t clip = 0;
  std::optional<WireChromaKey> chroma;
  friend bool operator==(const SetClipChroma&, const SetClipChroma&) = default;
};

struct SetClipStabilize {
  std::uint64_t clip = 0;
  std::optional<WireStabilizeLevel> level;
  friend bool operator==(const SetClipStabilize&, const SetClipStabilize&) = default;
};

struct SetClipFilter {
  std::uint64_t clip = 0;
  std::optional<WireFilter> filter;
  friend bool operator==(const SetClipFilter&, const SetClipFilter&) = default;
};

struct SetClipAdjustments {
  std::uint64_t clip = 0;
  std::optional<double> brightness;
  std::optional<double> contrast;
  std::optional<double> saturation;
  std::optional<double> exposure;
  std::optional<double> temperature;
  friend bool operator==(const SetClipAdjustments&, const SetClipAdjustments&) = default;
};

struct SetClipAnimation {
  std::uint64_t clip = 0;
  WireAnimationSlot slot = WireAnimationSlot::In;
  std::optional<std::string> animation;
  friend bool operator==(const SetClipAnimation&, const SetClipAnimation&) = default;
};

struct SetAudioRole {
  std::uint64_t clip = 0;
  std::optional<WireAudioRole> role;
  friend bool operator==(const SetAudioRole&, const SetAudioRole&) = default;
};

struct SplitClip {
  std::uint64_t clip = 0;
  double at = 0.0;
  friend bool operator==(const SplitClip&, const SplitClip&) = default;
};

struct TrimClip {
  std::uint64_t clip = 0;
  double start = 0.0;
  double duration = 0.0;
  friend bool operator==(const TrimClip&, const TrimClip&) = default;
};

struct MoveClip {
  std::uint64_t clip = 0;
  std::uint64_t to_track = 0;
  double start = 0.0;
  friend bool operator==(const MoveClip&, const MoveClip&) = default;
};

struct RemoveClip {
  std::uint64_t clip = 0;
  friend bool operator==(const RemoveClip&, const RemoveClip&) = default;
};

struct RemoveTrack {
  std::uint64_t track = 0;
  friend bool operator==(const RemoveTrack&, const RemoveTrack&) = default;
};

struct SetTrackEnabled {
  std::uint64_t track = 0;
  bool enabled = false;
  friend bool operator==(const SetTrackEnabled&, const SetTrackEnabled&) = default;
};

struct SetTrackMuted {
  std::uint64_t track = 0;
  bool muted = false;
  friend bool operator==(const SetTrackMuted&, const SetTrackMuted&) = default;
};

struct SetTrackLocked {
  std::uint64_t track = 0;
  bool locked = false;
  friend bool operator==(const SetTrackLocked&, const SetTrackLocked&) = default;
};

struct RippleDelete {
  std::uint64_t clip = 0;
  friend bool operator==(const RippleDelete&, const RippleDelete&) = default;
};

struct ShiftClips {
  std::uint64_t track = 0;
  double from = 0.0;
  double delta = 0.0;
  friend bool operator==(const ShiftClips&, const ShiftClips&) = default;
};

struct RippleInsert {
  std::uint64_t track = 0;
  std::uint64_t media = 0;
  double source_start = 0.0;
  double source_duration = 0.0;
  double at = 0.0;
  friend bool operator==(const RippleInsert&, const RippleInsert&) = default;
};

struct LinkClips {
  std::vector<std::uint64_t> clips;
  friend bool operator==(const LinkClips&, const LinkClips&) = default;
};

struct UnlinkClips {
  std::vector<std::uint64_t> clips;
  friend bool operator==(const UnlinkClips&, const UnlinkClips&) = default;
};

struct AddMarker {
  double at = 0.0;
  std::optional<std::string> name;
  std::optional<WireMarkerColor> color;
  friend bool operator==(const AddMarker&, const AddMarker&) = default;
};

struct RemoveMarker {
  std::uint64_t marker = 0;
  friend bool operator==(const RemoveMarker&, const RemoveMarker&) = default;
};

struct SetMarker {
  std::uint64_t marker = 0;
  std::optional<double> at;
  std::optional<std::string> name;
  std::optional<WireMarkerColor> color;
  friend bool operator==(const SetMarker&, const SetMarker&) = default;
};

struct SetCanvas {
  std::optional<WireCanvasAspect> aspect;
  std::optional<WireRgb> background;
  friend bool operator==(const SetCanvas&, const SetCanvas&) = default;
};

// One variant per edit tool, in tool-list order; the variant index is the tool's position.
using WireCommand =
    std::variant<AddTrack, AddClip, ExtractAudio, DuplicateClip, AddGenerated, SetGenerator,
                 SetClipTransform, SetClipCrop, AddEffect, RemoveEffect, MoveEffect, SetEffectParam,
                 AddTransition, RemoveTransition, SetTransition, SetParamKeyframe, RemoveParamKeyframe,
                 SetParamConstant, SetClipSpeed, SetSpeedCurve, SetClipPitch, SetClipAudio, SetDenoise,
                 SetClipMask, SetClipChroma, SetClipStabilize, SetClipFilter, SetClipAdjustments,
                 SetClipAnimation, SetAudioRole, SplitClip, TrimClip, MoveClip, RemoveClip, RemoveTrack,
                 SetTrackEnabled, SetTrackMuted, SetTrackLocked, RippleDelete, ShiftClips, RippleInsert,
                 LinkClips, UnlinkClips, AddMarker, RemoveMarker, SetMarker, SetCanvas>;

inline constexpr std::size_t kWireCommandCount = 47;

// The edit tool names, in the order of the WireCommand variants.
inline constexpr std::array<std::string_view, kWireCommandCount> WIRE_TOOL_NAMES = {
    "add_track",          "add_clip",          "extract_audio",        "duplicate_clip",
    "add_generated",      "set_generator",     "set_clip_transform",   "set_clip_crop",
    "add_effect",         "remove_effect",     "move_effect",          "set_effect_param",
    "add_transition",     "remove_transition", "set_transition",       "set_param_keyframe",
    "remove_param_keyframe", "set_param_constant", "set_clip_speed",   "set_speed_curve",
    "set_clip_pitch",     "set_clip_audio",    "set_denoise",          "set_clip_mask",
    "set_clip_chroma",    "set_clip_stabilize", "set_clip_filter",     "set_clip_adjustments",
    "set_clip_animation", "set_audio_role",    "split_clip",           "trim_clip",
    "move_clip",          "remove_clip",       "remove_track",         "set_track_enabled",
    "set_track_muted",    "set_track_locked",  "ripple_delete",        "shift_clips",
    "ripple_insert",      "link_clips",        "unlink_clips",         "add_marker",
    "remove_marker",      "set_marker",        "set_canvas"};

static_assert(std::variant_size_v<WireCommand> == kWireCommandCount);

// The tool name of a command ("split_clip" for a SplitClip).
inline std::string_view wire_tool_name(const WireCommand& command) noexcept {
  return WIRE_TOOL_NAMES[command.index()];
}

}  // namespace velmora::ai
