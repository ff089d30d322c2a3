#pragma once
// Every fixed text of the engine: log targets, log messages and refusal texts.

#include <string_view>

namespace velmora::engine::texts {

// Log targets.
inline constexpr std::string_view kTargetEngine = R"(velmora_engine::engine)";
inline constexpr std::string_view kTargetAction = R"(velmora_engine::action)";
inline constexpr std::string_view kTargetRippleInsert = R"(velmora_engine::action::edit::ripple_insert)";
inline constexpr std::string_view kTargetFreezeFrame = R"(velmora_engine::action::edit::freeze_frame)";
inline constexpr std::string_view kTargetExtractAudio = R"(velmora_engine::action::edit::extract_audio)";
inline constexpr std::string_view kTargetImport = R"(velmora_engine::import)";
inline constexpr std::string_view kTargetJobs = R"(velmora_engine::jobs)";

// Error display prefixes.
inline constexpr std::string_view kImportFailed = R"(import failed: )";
inline constexpr std::string_view kExport = R"(export: )";
inline constexpr std::string_view kMediaFileNotFound = R"(media file not found: )";
inline constexpr std::string_view kUnsupportedOnBuild = R"(unsupported on this build: )";

// History.
inline constexpr std::string_view kGroupRollbackFailed = R"(history group rollback failed; state may be partial)";
inline constexpr std::string_view kUndoFailedPrefix = R"(undo failed ()";
inline constexpr std::string_view kRedoFailedPrefix = R"(redo failed ()";
inline constexpr std::string_view kHistoryFailedSuffix = R"(); clearing history to avoid corruption)";
inline constexpr std::string_view kCompoundRollbackFailed =
    R"(compound rollback failed after a partial apply; state may be inconsistent)";

// Dispatch refusals.
inline constexpr std::string_view kExportNotDispatched = R"(export is handled by Engine::apply, not dispatch)";
inline constexpr std::string_view kDuckingUnsupported =
    R"(audio ducking needs the decoder's audio reader (deferred on mobile-support))";
inline constexpr std::string_view kBeatDetectionUnsupported =
    R"(beat detection must run as an async decode/analysis background job outside pure dispatch, then apply its result in a follow-up edit)";

// Ripple insert.
inline constexpr std::string_view kRippleInsertRollbackFailed = R"(ripple-insert rollback failed; hole left open)";

// Freeze frame.
inline constexpr std::string_view kFreezeNeedsVideoTrack = R"(freeze frame requires a clip on a video track (clip )";
inline constexpr std::string_view kIsOn = R"( is on )";
inline constexpr std::string_view kCloseParen = R"())";
inline constexpr std::string_view kSourceVideoTrack = R"(source video track )";
inline constexpr std::string_view kIsLocked = R"( is locked)";
inline constexpr std::string_view kFreezeNeedsMedia = R"(freeze frame requires a media-backed clip)";
inline constexpr std::string_view kClipPrefix = R"(clip )";
inline constexpr std::string_view kAlreadyFreezeFrame = R"( is already a freeze frame)";
inline constexpr std::string_view kNotVideoMedia = R"( does not reference video media)";
inline constexpr std::string_view kFreezeAtStartAnimated =
    R"(cannot freeze at a clip start with an active entrance/combo animation)";
inline constexpr std::string_view kFreezeAtEndAnimated =
    R"(cannot freeze at a clip end with an active exit/combo animation)";
inline constexpr std::string_view kIsLinkedTo = R"( is linked to )";
inline constexpr std::string_view kUnlinkBeforeFreeze = R"(; unlink the group before freezing a frame)";
inline constexpr std::string_view kFreezeDesyncPrefix = R"(freezing would desynchronize linked clip )";
inline constexpr std::string_view kFreezeDesyncSuffix = R"(; unlink the group first)";
inline constexpr std::string_view kFreezeRollbackFailedPrefix = R"(freeze-frame rollback failed after )";

// Extract audio.
inline constexpr std::string_view kExtractNeedsMedia = R"(extract audio requires a media-backed clip)";
inline constexpr std::string_view kExtractNeedsVideoTrack = R"(extract audio requires a clip on a video track (clip )";
inline constexpr std::string_view kNoAudioStream = R"( has no audio stream to extract)";
inline constexpr std::string_view kAlreadyExtracted = R"( already has extracted audio)";
inline constexpr std::string_view kUnlinkBeforeExtract = R"(; unlink the group before extracting audio)";
inline constexpr std::string_view kTargetAudioTrack = R"(target audio track )";
inline constexpr std::string_view kExtractRollbackFailedPrefix = R"(extract-audio rollback failed after )";
inline constexpr std::string_view kAudioTrackNamePrefix = R"(A)";

// Project actions.
inline constexpr std::string_view kProbedMedia = R"(probed media)";
inline constexpr std::string_view kRelinkEntryGone = R"(entry checked above; nothing removes it in between)";
inline constexpr std::string_view kUntitled = R"(untitled)";
inline constexpr std::string_view kMainTrackName = R"(Main)";

// Job registry.
inline constexpr std::string_view kJobRegistryLock = R"(job registry lock)";

}  // namespace velmora::engine::texts
