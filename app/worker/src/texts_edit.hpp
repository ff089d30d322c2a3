#pragma once
// Fixed texts of the edit handlers: shared helpers, clip audio and timing, markers and tracks,
// effects, transitions and looks. A parse failure is "<command word> ignored: unparsable <kind>
// id"; failures carry the engine error's display text, unexpected outcomes the event's debug
// form.

#include <string_view>

namespace velmora::worker::texts {

inline constexpr std::string_view kTargetEditHelpers = R"(velmora_worker::edit_helpers)";
inline constexpr std::string_view kTargetClipAudio = R"(velmora_worker::clip_audio)";
inline constexpr std::string_view kTargetClipRetime = R"(velmora_worker::clip_retime)";
inline constexpr std::string_view kTargetMarkersTracks = R"(velmora_worker::markers_tracks)";
inline constexpr std::string_view kTargetEffects = R"(velmora_worker::effects)";
inline constexpr std::string_view kTargetClipLook = R"(velmora_worker::clip_look)";

inline constexpr std::string_view kUnparsableClip = R"({} ignored: unparsable clip id)";
inline constexpr std::string_view kUnparsableMarker = R"({} ignored: unparsable marker id)";
inline constexpr std::string_view kUnparsableTrack = R"({} ignored: unparsable track id)";
inline constexpr std::string_view kUnparsableMedia = R"({} ignored: unparsable media id)";

// Shared helpers.
inline constexpr std::string_view kUnexpectedAddTrack = R"(unexpected add-track outcome: {})";
inline constexpr std::string_view kUnexpectedAdd = R"(unexpected add outcome: {})";
inline constexpr std::string_view kRemoveEmptiedTrackFailed = R"(failed to remove emptied track: {})";

// Clip audio.
inline constexpr std::string_view kClearedBeats = R"(cleared beats)";
inline constexpr std::string_view kClearBeatsFailed = R"(clear beats failed: {})";
inline constexpr std::string_view kUnexpectedClearBeats = R"(unexpected clear-beats outcome: {})";
inline constexpr std::string_view kDetectedBeats = R"(detected beats)";
inline constexpr std::string_view kDetectBeatsFailed = R"(detect beats failed: {})";
inline constexpr std::string_view kUnexpectedDetectBeats = R"(unexpected detect-beats outcome: {})";
inline constexpr std::string_view kSetClipAudio = R"(set clip audio)";
inline constexpr std::string_view kSetClipAudioFailed = R"(set clip audio failed: {})";
inline constexpr std::string_view kNoAudibleClip = R"(set-clip-audio ignored: no audible clip to adjust)";
inline constexpr std::string_view kDucked = R"(ducked music under voice)";
inline constexpr std::string_view kDuckFailed = R"(duck under voice failed: {})";
inline constexpr std::string_view kUnexpectedDuck = R"(unexpected duck-under-voice outcome: {})";
inline constexpr std::string_view kDuckUnknownClip = R"(duck-under-voice ignored: unknown clip)";
inline constexpr std::string_view kDuckNoVoice = R"(duck-under-voice: no voice-lane clips overlap the selected music)";

// Clip timing.
inline constexpr std::string_view kSetDenoise = R"(set denoise)";
inline constexpr std::string_view kSetDenoiseFailed = R"(set denoise failed: {})";
inline constexpr std::string_view kSetClipPitch = R"(set clip pitch)";
inline constexpr std::string_view kSetClipPitchFailed = R"(set clip pitch failed: {})";
inline constexpr std::string_view kRetimedClip = R"(retimed clip)";
inline constexpr std::string_view kSetClipSpeedFailed = R"(set clip speed failed: {})";
inline constexpr std::string_view kSetSpeedRamp = R"(set speed ramp)";
inline constexpr std::string_view kSetSpeedCurveFailed = R"(set speed curve failed: {})";
inline constexpr std::string_view kSpeedPointUnknownClip = R"(set-speed-curve-point ignored: unknown clip)";
inline constexpr std::string_view kSpeedPointOutOfRange = R"(set-speed-curve-point ignored: index out of range)";

// Markers and tracks.
inline constexpr std::string_view kAddedMarker = R"(added timeline marker)";
inline constexpr std::string_view kUnexpectedAddMarker = R"(unexpected add-marker outcome: {})";
inline constexpr std::string_view kAddMarkerFailed = R"(add marker failed: {})";
inline constexpr std::string_view kUpdatedMarker = R"(updated timeline marker)";
inline constexpr std::string_view kSetMarkerFailed = R"(set marker failed: {})";
inline constexpr std::string_view kRemovedMarker = R"(removed timeline marker)";
inline constexpr std::string_view kRemoveMarkerFailed = R"(remove marker failed: {})";
inline constexpr std::string_view kRenamedTrack = R"(renamed track)";
inline constexpr std::string_view kRenameTrackFailed = R"(rename track failed: {})";
inline constexpr std::string_view kMovedTrack = R"(moved track)";
inline constexpr std::string_view kMoveTrackFailed = R"(move track failed: {})";
inline constexpr std::string_view kMainTrackPermanent = R"(remove-track ignored: main track is permanent)";
inline constexpr std::string_view kRemovedTrack = R"(removed track)";
inline constexpr std::string_view kRemoveTrackFailed = R"(remove track failed: {})";

// Effects and transitions.
inline constexpr std::string_view kAddedEffect = R"(added effect)";
inline constexpr std::string_view kAddEffectFailed = R"(add effect failed: {})";
inline constexpr std::string_view kRemovedEffect = R"(removed effect)";
inline constexpr std::string_view kRemoveEffectFailed = R"(remove effect failed: {})";
inline constexpr std::string_view kSetEffectParam = R"(set effect param)";
inline constexpr std::string_view kSetEffectParamFailed = R"(set effect param failed: {})";
inline constexpr std::string_view kUnknownParam = R"(set-effect-param ignored: unknown param)";
inline constexpr std::string_view kAddedTransition = R"(added transition)";
inline constexpr std::string_view kAddTransitionFailed = R"(add transition failed: {})";
inline constexpr std::string_view kRemovedTransition = R"(removed transition)";
inline constexpr std::string_view kRemoveTransitionFailed = R"(remove transition failed: {})";
inline constexpr std::string_view kSetTransitionDuration = R"(set transition duration)";
inline constexpr std::string_view kSetTransitionFailed = R"(set transition failed: {})";

// Looks and canvas.
inline constexpr std::string_view kSetCanvas = R"(set canvas settings)";
inline constexpr std::string_view kSetCanvasFailed = R"(set canvas failed: {})";
inline constexpr std::string_view kSetClipLut = R"(set clip LUT)";
inline constexpr std::string_view kSetClipLutFailed = R"(set clip LUT failed: {})";
inline constexpr std::string_view kSetClipCrop = R"(set clip crop)";
inline constexpr std::string_view kSetClipCropFailed = R"(set clip crop failed: {})";
inline constexpr std::string_view kSetClipAdjust = R"(set clip adjustments)";
inline constexpr std::string_view kSetClipAdjustFailed = R"(set clip adjustments failed: {})";
inline constexpr std::string_view kSetClipFilter = R"(set clip filter)";
inline constexpr std::string_view kSetClipFilterFailed = R"(set clip filter failed: {})";
inline constexpr std::string_view kSetClipAnimation = R"(set clip animation)";
inline constexpr std::string_view kSetClipAnimationFailed = R"(set clip animation failed: {})";
inline constexpr std::string_view kUnknownSlot = R"(set-clip-animation ignored: unknown slot)";

}  // namespace velmora::worker::texts
