#pragma once
// Every refusal sentence of the command validator, word for word. Each "{}" is filled in order by
// core::fill() with text the caller has already formatted (ids as bare decimals, seconds by the shared
// number forms).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include "velmora/core/format.hpp"

namespace velmora::ai::texts {

// Lanes and frames.
inline constexpr std::string_view kMediaLane = R"(track {} is a {} lane; media clips need a video or audio track)";
inline constexpr std::string_view kGeneratorLane = R"(track {} is a {} lane; this generator needs {})";
inline constexpr std::string_view kTextTrackPhrase = R"(a text track)";
inline constexpr std::string_view kOverlayTrackPhrase = R"(a sticker (overlay) track)";
inline constexpr std::string_view kAudioLane = R"(clip {} is on an audio lane; {})";
inline constexpr std::string_view kCompositingLane =
    R"(clip {} is on a {} lane; transitions need a lane that composites frames (video, sticker, or text))";
inline constexpr std::string_view kNoEffectAtIndex = R"(clip {} has no effect at index {} (chain length {}))";
inline constexpr std::string_view kNoRightCutTransition = R"(clip {} has no transition at its right cut)";
inline constexpr std::string_view kFraction = R"({} must be a fraction between 0 and 1 (got {}))";
inline constexpr std::string_view kNotNegative = R"({} must not be negative (got {}s))";
inline constexpr std::string_view kFinite = R"({} must be a finite number)";
inline constexpr std::string_view kOutOfRange = R"({} of {}s is out of range)";
inline constexpr std::string_view kLongerThanClip = R"({} of {}s is longer than clip {} ({}s))";
inline constexpr std::string_view kMediaOnly =
    R"(clip {} is a generated clip; {} only works on media clips (footage with a source file))";

// Phrases of the visual-frame check.
inline constexpr std::string_view kEffectsNeedFrame = R"(effects need a visual frame)";
inline constexpr std::string_view kMasksNeedFrame = R"(masks need a visual frame)";
inline constexpr std::string_view kChromaNeedsFrame = R"(chroma key needs a visual frame)";
inline constexpr std::string_view kStabilizeNeedsFrame = R"(stabilization needs a visual frame)";
inline constexpr std::string_view kFiltersNeedFrame = R"(filters need a visual frame)";
inline constexpr std::string_view kAdjustmentsNeedFrame = R"(adjustments need a visual frame)";
inline constexpr std::string_view kAnimationsNeedFrame = R"(animations need a visual frame)";

// Tracks and placing.
inline constexpr std::string_view kMainTrack =
    R"(track {} is the main track and cannot be removed; it is the permanent video lane every edit builds on)";
inline constexpr std::string_view kNotOnTimeline = R"(clip {} is not on the timeline)";
inline constexpr std::string_view kMissingTrack = R"(clip {} refers to missing track {})";
inline constexpr std::string_view kExtractGenerated = R"(clip {} is generated; extract_audio requires a media-backed video clip)";
inline constexpr std::string_view kExtractNotVideoTrack = R"(clip {} is on a {} track; extract_audio requires a video-track clip)";
inline constexpr std::string_view kExtractVideoLocked = R"(video track {} is locked; unlock it before extracting clip {}'s audio)";
inline constexpr std::string_view kExtractNoVideo = R"(clip {} does not reference video media; extract_audio requires a video file)";
inline constexpr std::string_view kExtractNoAudio = R"(clip {} uses media {} with no audio stream to extract)";
inline constexpr std::string_view kExtractAlreadyDone = R"(clip {} already has extracted audio; use its linked audio-lane companion)";
inline constexpr std::string_view kExtractLinked =
    R"(clip {} is already linked to clips {}; call unlink_clips first, then retry extract_audio)";
inline constexpr std::string_view kExtractNotAudioTrack = R"(track {} is a {} track; extract_audio needs an audio track)";
inline constexpr std::string_view kExtractAudioLocked = R"(audio track {} is locked; unlock it or choose another audio track)";
inline constexpr std::string_view kExtractOverlap =
    R"(audio track {} already has a clip overlapping clip {}'s exact timeline range; choose or add a free audio track)";
inline constexpr std::string_view kSetGeneratorOnMedia =
    R"(clip {} is a media clip; set_generator only works on generated clips (text, solid, shape))";

// Arranging.
inline constexpr std::string_view kDuplicateLane =
    R"(clip {} cannot be duplicated onto track {} ({} lane); choose a track compatible with the source clip's content)";
inline constexpr std::string_view kDuplicateLocked =
    R"(destination track {} is locked; unlock it or choose another compatible track)";
inline constexpr std::string_view kDuplicateOverlap =
    R"(track {} has a clip overlapping duplicate of clip {} in the exact destination range {}s to {}s; choose another target track or a start with {}s of free space — duplicate_clip does not ripple or search for space)";
inline constexpr std::string_view kMoveLane = R"(clip {} cannot live on track {} ({} lane))";
inline constexpr std::string_view kSplitOutside = R"(split position {}s is not strictly inside clip {} ({}s to {}s))";
inline constexpr std::string_view kShiftZero = R"(delta of {}s rounds to zero frames at the timeline rate; nothing would move)";

// Look.
inline constexpr std::string_view kInvalidTransform = R"(invalid transform: )";
inline constexpr std::string_view kCropAudioLane = R"(clip {} is on an audio lane; there is no frame to crop)";
inline constexpr std::string_view kCropNothingLeft =
    R"(crop leaves no visible frame: left {} + right {} and top {} + bottom {} must each keep at least 1% of the frame)";
inline constexpr std::string_view kStillImage = R"(clip {} is a still image; stabilization requires video)";
inline constexpr std::string_view kUnknownAnimation =
    R"(unknown animation '{}'; available animations include fade_in, fade_out, pulse, slide_up, zoom_in, and others from the catalog)";
inline constexpr std::string_view kAnimationSlot = R"(animation '{}' does not fit the {} slot)";
inline constexpr std::string_view kTextOnlyAnimation = R"(animation '{}' is a text-only preset)";

// Effects and transitions.
inline constexpr std::string_view kUnknownEffect = R"(unknown effect '{}'; available effects: {})";
inline constexpr std::string_view kEffectAlreadyThere =
    R"(effect {} on clip {} is already at index {}; move_effect would make no change)";
inline constexpr std::string_view kEffectNotInCatalog = R"(effect '{}' on clip {} is not in the catalog)";
inline constexpr std::string_view kNoSuchEffectParam = R"(effect '{}' has no parameter '{}'; parameters: {})";
inline constexpr std::string_view kEffectParamRange = R"({} must be between {} and {} (got {}))";
inline constexpr std::string_view kUnknownTransition = R"(unknown transition '{}'; available transitions: {})";
inline constexpr std::string_view kNoRightNeighbour = R"(clip {} has no clip butting against its right edge to transition into)";
inline constexpr std::string_view kTransitionDuration = R"(transition duration must be positive (got {}s))";

// Speed and sound.
inline constexpr std::string_view kUnknownSpeedPreset =
    R"(unknown speed ramp preset '{}'; choose one of: ramp_up, ramp_down, montage, hero, bullet)";
inline constexpr std::string_view kAudioThroughCompanion =
    R"(clip {} is not on an audio lane; its audio plays through linked clip {} — call {} on clip {} instead)";
inline constexpr std::string_view kNothingAudibleToAdjust =
    R"(clip {} is not on an audio lane and has no linked audio companion; there is nothing audible to adjust)";
inline constexpr std::string_view kNothingAudibleToClean =
    R"(clip {} is not on an audio lane and has no linked audio companion; there is nothing audible to clean)";
inline constexpr std::string_view kVolume = R"(volume must be between 0 (mute) and 10 (got {}))";
inline constexpr std::string_view kAudioRoleLane = R"(clip {} is not on an audio lane; set_audio_role only works on audio clips)";

// Links.
inline constexpr std::string_view kLinkTooFew = R"(link_clips needs at least two clip ids)";
inline constexpr std::string_view kUnlinkTooFew = R"(unlink_clips needs at least one clip id)";
inline constexpr std::string_view kTooManyIds = R"({} accepts at most {} clip ids (got {}))";
inline constexpr std::string_view kUnlinkDuplicate = R"(unlink_clips contains duplicate clip id {}; list each clip once)";
inline constexpr std::string_view kUnlinkNothing =
    R"(unlink_clips found no linked clips; all referenced clips are already unlinked)";

}  // namespace velmora::ai::texts
