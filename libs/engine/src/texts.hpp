#pragma once
// Every fixed text of the engine: log targets, log messages and refusal texts, as whole sentences
// whose "{}" are filled in order by core::fill.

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

// Error displays.
inline constexpr std::string_view kImportFailed = R"(import failed: {})";
inline constexpr std::string_view kExport = R"(export: {})";
inline constexpr std::string_view kMediaFileNotFound = R"(media file not found: {})";
inline constexpr std::string_view kUnsupportedOnBuild = R"(unsupported on this build: {})";

// History.
inline constexpr std::string_view kGroupRollbackFailed = R"(history group rollback failed; state may be partial)";
inline constexpr std::string_view kUndoFailed = R"(undo failed ({}); clearing history to avoid corruption)";
inline constexpr std::string_view kRedoFailed = R"(redo failed ({}); clearing history to avoid corruption)";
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

// Freeze frame and extract audio.
inline constexpr std::string_view kSourceVideoTrackLocked = R"(source video track {} is locked)";
inline constexpr std::string_view kClipNotVideoMedia = R"(clip {} does not reference video media)";

// Freeze frame.
inline constexpr std::string_view kFreezeNeedsVideoTrack =
    R"(freeze frame requires a clip on a video track (clip {} is on {}))";
inline constexpr std::string_view kFreezeNeedsMedia = R"(freeze frame requires a media-backed clip)";
inline constexpr std::string_view kAlreadyFreezeFrame = R"(clip {} is already a freeze frame)";
inline constexpr std::string_view kFreezeAtStartAnimated =
    R"(cannot freeze at a clip start with an active entrance/combo animation)";
inline constexpr std::string_view kFreezeAtEndAnimated =
    R"(cannot freeze at a clip end with an active exit/combo animation)";
inline constexpr std::string_view kFreezeLinked = R"(clip {} is linked to {}; unlink the group before freezing a frame)";
inline constexpr std::string_view kFreezeDesync = R"(freezing would desynchronize linked clip {}; unlink the group first)";
inline constexpr std::string_view kFreezeRollbackFailed = R"(freeze-frame rollback failed after {}: {})";

// Extract audio.
inline constexpr std::string_view kExtractNeedsMedia = R"(extract audio requires a media-backed clip)";
inline constexpr std::string_view kExtractNeedsVideoTrack =
    R"(extract audio requires a clip on a video track (clip {} is on {}))";
inline constexpr std::string_view kNoAudioStream = R"(clip {} has no audio stream to extract)";
inline constexpr std::string_view kAlreadyExtracted = R"(clip {} already has extracted audio)";
inline constexpr std::string_view kExtractLinked = R"(clip {} is linked to {}; unlink the group before extracting audio)";
inline constexpr std::string_view kTargetAudioTrackLocked = R"(target audio track {} is locked)";
inline constexpr std::string_view kExtractRollbackFailed = R"(extract-audio rollback failed after {}: {})";
// The name of the n-th audio track ("A1", "A2", ...).
inline constexpr std::string_view kAudioTrackName = R"(A{})";

// Project actions.
inline constexpr std::string_view kProbedMedia = R"(probed media)";
inline constexpr std::string_view kRelinkEntryGone = R"(entry checked above; nothing removes it in between)";
inline constexpr std::string_view kUntitled = R"(untitled)";
inline constexpr std::string_view kMainTrackName = R"(Main)";

// Job registry.
inline constexpr std::string_view kJobRegistryLock = R"(job registry lock)";

}  // namespace velmora::engine::texts
