#pragma once
// Every text the edit operations put into InvalidParameter, in one place. Tests compare them
// word for word.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::models::edits_detail::msg {

// --- transitions ---
inline std::string unknown_transition(std::string_view id) { return "unknown transition '" + std::string(id) + "'"; }
inline std::string transitions_not_supported(std::string_view kind) {
  return "transitions aren't supported on " + std::string(kind) + " lanes";
}
inline constexpr std::string_view kNoAbuttingClip = R"(clip has no abutting clip to its right)";
inline constexpr std::string_view kNoTransition = R"(clip has no transition at its right junction)";

// --- audio, speed and beats ---
inline std::string volume_range(std::string_view max) { return "volume must be between 0 and " + std::string(max); }
inline constexpr std::string_view kVolumeNeedsMedia = R"(volume requires a media-backed clip)";
inline std::string fade_negative(std::string_view name) { return std::string(name) + " must be ≥ 0"; }
inline std::string fade_too_long(std::string_view name, std::int64_t value, std::int64_t duration) {
  return std::string(name) + " (" + std::to_string(value) + " ticks) is longer than the clip (" +
         std::to_string(duration) + " ticks)";
}
inline constexpr std::string_view kBeatsNeedMedia = R"(beats require a media-backed clip)";
inline constexpr std::string_view kPitchLockNeedsMedia = R"(pitch lock requires a media-backed clip)";
inline constexpr std::string_view kDenoiseNeedsMedia = R"(noise reduction requires a media-backed clip)";
inline constexpr std::string_view kSpeedNotPositive = R"(speed must be positive)";
inline constexpr std::string_view kFreezeCannotRetime = R"(freeze-frame clips cannot be retimed)";
inline constexpr std::string_view kSpeedNeedsMedia = R"(speed requires a media-backed clip)";
inline constexpr std::string_view kFreezeCannotRamp = R"(freeze-frame clips cannot use speed curves)";
inline constexpr std::string_view kRampNeedsMedia = R"(speed ramps require a media-backed clip)";

// --- looks ---
inline std::string needs_media(std::string_view feature) { return std::string(feature) + " requires a media-backed clip"; }
inline constexpr std::string_view kFeatureMask = R"(a mask)";
inline constexpr std::string_view kFeatureChromaKey = R"(chroma key)";
inline constexpr std::string_view kFeatureStabilization = R"(stabilization)";
inline constexpr std::string_view kStabilizeNeedsVideo = R"(stabilization requires video (stills have no motion))";
inline std::string unknown_animation(std::string_view id) { return "unknown animation '" + std::string(id) + "'"; }
inline std::string animation_wrong_slot(std::string_view id) {
  return "animation '" + std::string(id) + "' does not fit that slot";
}
inline std::string animation_text_preset(std::string_view id) {
  return "animation '" + std::string(id) + "' is a text preset";
}

// --- split ---
inline constexpr std::string_view kSplitInFadeIn = R"(cannot split inside a clip's fade-in)";
inline constexpr std::string_view kSplitInFadeOut = R"(cannot split inside a clip's fade-out)";
inline std::string split_off_phase(std::int64_t period) {
  return "cannot split a combo-animated clip away from its " + std::to_string(period) + "-tick phase boundary";
}
inline constexpr std::string_view kSplitRetimesEntrance = R"(split would retime the clip's entrance animation)";
inline constexpr std::string_view kSplitRetimesExit = R"(split would retime the clip's exit animation)";
inline constexpr std::string_view kSplitAnimatedSticker =
    R"(cannot split an animated sticker without an animation-time offset)";
inline constexpr std::string_view kSplitLottie = R"(cannot split a Lottie clip without an animation-time offset)";

// --- parameters and effects ---
inline std::string effect_index_out_of_range(std::uint64_t index) {
  return "effect index " + std::to_string(index) + " out of range";
}
inline constexpr std::string_view kEffectParamsScalar = R"(effect parameters take a scalar value)";
inline constexpr std::string_view kShapeParamsNeedGenerated = R"(shape parameters apply only to generated clips)";
inline std::string keyframe_outside_clip(std::int64_t tick, std::string_view clip) {
  return "keyframe position " + std::to_string(tick) + " is outside clip " + std::string(clip);
}
inline std::string unknown_effect(std::string_view id) { return "unknown effect '" + std::string(id) + "'"; }
inline std::string effect_no_param_at(std::string_view id, std::uint64_t index) {
  return "effect '" + std::string(id) + "' has no parameter at index " + std::to_string(index);
}
inline std::string effect_from_out_of_range(std::uint64_t from, std::uint64_t n) {
  return "effect from index " + std::to_string(from) + " out of range for chain length " + std::to_string(n);
}
inline std::string effect_to_out_of_range(std::uint64_t to, std::uint64_t n) {
  return "effect to index " + std::to_string(to) + " out of range for chain length " + std::to_string(n);
}
inline std::string no_volume_keyframe(std::int64_t tick) {
  return "no volume keyframe at " + std::to_string(tick) + " to remove";
}

// --- media, freeze frames, extraction and slots ---
inline constexpr std::string_view kReplaceFreezeMedia = R"(cannot replace the media of a freeze-frame clip)";
inline constexpr std::string_view kFreezeNeedsMedia = R"(freeze frame requires a media-backed clip)";
inline constexpr std::string_view kAlreadyFreeze = R"(clip is already a freeze frame)";
inline constexpr std::string_view kExtractNeedsMedia = R"(audio extraction requires a media-backed clip)";
inline constexpr std::string_view kFreezeSilent = R"(freeze-frame clips are silent)";
inline constexpr std::string_view kSlotNeedsMedia = R"(replaceable slots apply only to media clips)";
inline std::string slot_wrong_track(std::string_view slot, std::string_view kind) {
  return "a " + std::string(slot) + " slot cannot sit on a " + std::string(kind) + " track";
}
inline constexpr std::string_view kTextEditableNeedsText = R"(text editability applies only to text generator clips)";

// --- generated clips ---
inline std::string unknown_text_effect(std::string_view id) { return "unknown text effect '" + std::string(id) + "'"; }

}  // namespace velmora::models::edits_detail::msg
