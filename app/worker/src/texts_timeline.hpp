#pragma once
// Fixed texts of the timeline handlers: drops and imports, moves and trims, the clipboard, the
// clip-set commands, live overrides and keyframes.

#include <string_view>

namespace velmora::worker::texts {

inline constexpr std::string_view kTargetClipPlace = R"(velmora_worker::clip_place)";
inline constexpr std::string_view kTargetImportDrop = R"(velmora_worker::import_drop)";
inline constexpr std::string_view kTargetTimelineOps = R"(velmora_worker::timeline_ops)";
inline constexpr std::string_view kTargetClipboard = R"(velmora_worker::clipboard)";
inline constexpr std::string_view kTargetOverrides = R"(velmora_worker::overrides)";

// Library drops.
inline constexpr std::string_view kDropUnparsableMedia = R"(drop ignored: unparsable media id)";
inline constexpr std::string_view kDropNotInPool = R"(drop ignored: media not in pool)";
inline constexpr std::string_view kRippleInserted = R"(ripple-inserted clip from library drop)";
inline constexpr std::string_view kUnexpectedRippleInsert = R"(unexpected ripple-insert outcome: {})";
inline constexpr std::string_view kRippleInsertFailed = R"(ripple insert failed: {})";
inline constexpr std::string_view kDropTrackFailed = R"(drop failed creating {} track: {})";
inline constexpr std::string_view kAddedFromDrop = R"(added clip from library drop)";
inline constexpr std::string_view kUnexpectedAddClip = R"(unexpected add-clip outcome: {})";
inline constexpr std::string_view kAddClipFailed = R"(add clip failed: {})";
inline constexpr std::string_view kGeneratedTrackFailed = R"(generated drop failed creating {} track: {})";
inline constexpr std::string_view kAddGeneratedFailed = R"(add generated clip failed: {})";
inline constexpr std::string_view kDropEffectFailed = R"(effect drop failed adding effect: {})";
inline constexpr std::string_view kPresetUnknownSlot = R"(preset animation skipped: unknown slot)";
inline constexpr std::string_view kPresetUnknownId = R"(preset animation skipped: unknown catalog id)";
inline constexpr std::string_view kPresetSkipped = R"(preset animation skipped: {})";
inline constexpr std::string_view kAddedGenerated = R"(added generated clip from drop)";

// Imports and file drops.
inline constexpr std::string_view kImportFailedFor = R"(import failed for {}: {})";
inline constexpr std::string_view kUnexpectedImport = R"(unexpected import outcome for {}: {})";
inline constexpr std::string_view kImportedIntoPool = R"(imported media into pool)";
inline constexpr std::string_view kImportMissing = R"(import succeeded for {} but media {} is missing from the pool)";
inline constexpr std::string_view kDropImportFailed = R"(drop import failed, file skipped: {})";
inline constexpr std::string_view kUnexpectedDropImport = R"(unexpected drop-import outcome: {})";
inline constexpr std::string_view kPlacedDrop = R"(placed OS file drop on the timeline)";
inline constexpr std::string_view kPlacedFile = R"(placed dropped file)";
inline constexpr std::string_view kUnexpectedPlacement = R"(unexpected drop placement outcome: {})";
inline constexpr std::string_view kPlacementFailed = R"(drop placement failed: {})";

// Moves, trims, generators, track flags.
inline constexpr std::string_view kMoveNotOnTimeline = R"(move ignored: clip not on the timeline)";
inline constexpr std::string_view kInsertMoveUnparsableTrack = R"(insert-move ignored: unparsable track id)";
inline constexpr std::string_view kInsertMoveFailed = R"(insert move failed: {})";
inline constexpr std::string_view kRippleInsertedMove = R"(ripple-inserted moved clip)";
inline constexpr std::string_view kMoveTrackCreateFailed = R"(move failed creating {} track: {})";
inline constexpr std::string_view kMoveClipFailed = R"(move clip failed: {})";
inline constexpr std::string_view kUnexpectedMoveClip = R"(unexpected move-clip outcome: {})";
inline constexpr std::string_view kMoveGapFailed = R"(move failed closing main-lane gap: {})";
inline constexpr std::string_view kMovedClip = R"(moved clip)";
inline constexpr std::string_view kTrimNotOnTimeline = R"(trim ignored: clip not on the timeline)";
inline constexpr std::string_view kTrimFailed = R"(trim clip failed: {})";
inline constexpr std::string_view kTrimClipFailedItem = R"(clip {}: {})";
inline constexpr std::string_view kTrimmedClip = R"(trimmed clip)";
inline constexpr std::string_view kClipNotOnTimeline = R"(clip is not on the timeline)";
inline constexpr std::string_view kClipHasNoTrack = R"(clip has no track)";
inline constexpr std::string_view kUpdatedGenerated = R"(updated generated clip content)";
inline constexpr std::string_view kSetGeneratorFailed = R"(set generator failed: {})";
inline constexpr std::string_view kSetTrackFlag = R"(set track flag)";
inline constexpr std::string_view kUnexpectedTrackFlag = R"(unexpected set-track-flag outcome: {})";
inline constexpr std::string_view kSetTrackFlagFailed = R"(set track flag failed: {})";

// Clipboard.
inline constexpr std::string_view kCopiedClips = R"(copied clips to clipboard)";
inline constexpr std::string_view kPasteEmpty = R"(paste ignored: clipboard empty)";
inline constexpr std::string_view kPasteTrackFailed = R"(paste failed creating {} track: {})";
inline constexpr std::string_view kRipplePasted = R"(ripple-pasted clip)";
inline constexpr std::string_view kPasteFailed = R"(paste failed: {})";
inline constexpr std::string_view kPastedBlock = R"(pasted clipboard block)";
inline constexpr std::string_view kDuplicateNotOnTimeline = R"(duplicate ignored: clip not on the timeline)";
inline constexpr std::string_view kRippleDuplicated = R"(ripple-duplicated clip)";
inline constexpr std::string_view kDuplicateFailed = R"(duplicate failed: {})";
inline constexpr std::string_view kDuplicated = R"(duplicated clip)";
inline constexpr std::string_view kDuplicateNoClips = R"(duplicate ignored: no valid clips in selection)";
inline constexpr std::string_view kDuplicatedBlock = R"(duplicated clip block)";

// Clip sets.
inline constexpr std::string_view kGroupMoveUnparsableClip = R"(group move ignored: unparsable clip id)";
inline constexpr std::string_view kGroupMoveUnparsableTrack = R"(group move ignored: unparsable track id)";
inline constexpr std::string_view kGroupMoveNotOnTimeline = R"(group move ignored: clip not on the timeline)";
inline constexpr std::string_view kGroupMoveParking = R"(group move failed parking: {})";
inline constexpr std::string_view kGroupMoveLanding = R"(group move failed landing: {})";
inline constexpr std::string_view kMovedGroup = R"(moved clip group)";
inline constexpr std::string_view kSplitOutside = R"(split ignored: tick outside the clip)";
inline constexpr std::string_view kSplitFailed = R"(split clip failed: {})";
inline constexpr std::string_view kUnexpectedSplit = R"(unexpected split-clip outcome: {})";
inline constexpr std::string_view kSplitLinkFailed = R"(split failed linking tails: {})";
inline constexpr std::string_view kSplitClip = R"(split clip)";
inline constexpr std::string_view kDeleteNotOnTimeline = R"(delete ignored: clip not on the timeline)";
inline constexpr std::string_view kRippleDeleteNotOnTimeline = R"(ripple delete ignored: clip not on the timeline)";
inline constexpr std::string_view kRemoveClipFailed = R"(remove clip failed: {})";
inline constexpr std::string_view kRippleDeleteFailed = R"(ripple delete failed: {})";
inline constexpr std::string_view kRemovedClips = R"(removed clips)";
inline constexpr std::string_view kRippleDeletedClips = R"(ripple-deleted clips)";
inline constexpr std::string_view kReverseNotOnTimeline = R"(reverse ignored: clip not on the timeline)";
inline constexpr std::string_view kReverseGenerated = R"(reverse ignored: generated clip)";
inline constexpr std::string_view kUnlinkNothing = R"(unlink ignored: selection has no linked clips)";
inline constexpr std::string_view kUnlinkFailed = R"(unlink failed: {})";
inline constexpr std::string_view kUnlinked = R"(unlinked clip groups)";
inline constexpr std::string_view kExtracted = R"(extracted audio onto audio lane)";
inline constexpr std::string_view kUnexpectedExtract = R"(unexpected extract-audio outcome: {})";
inline constexpr std::string_view kExtractIgnored = R"(extract audio ignored: {})";
inline constexpr std::string_view kPackFailed = R"(magnet pack failed: {})";
inline constexpr std::string_view kMagnetToggled = R"(main-track magnet toggled)";
inline constexpr std::string_view kLinkageToggled = R"(linkage toggled)";
inline constexpr std::string_view kHistoryStep = R"(history step)";

// Overrides and keyframes.
inline constexpr std::string_view kSetTransformFailed = R"(set transform failed: {})";
inline constexpr std::string_view kSetClipTransform = R"(set clip transform)";
inline constexpr std::string_view kFitFillDegenerate = R"(fit/fill ignored: unknown clip or degenerate content)";
inline constexpr std::string_view kSetParamKeyframe = R"(set param keyframe)";
inline constexpr std::string_view kSetParamKeyframeFailed = R"(set param keyframe failed: {})";
inline constexpr std::string_view kRemovedParamKeyframe = R"(removed param keyframe)";
inline constexpr std::string_view kRemoveParamKeyframeFailed = R"(remove param keyframe failed: {})";
inline constexpr std::string_view kRetimeNotOnTimeline = R"(retime-keyframes ignored: clip not on the timeline)";
inline constexpr std::string_view kRetimeNoKeyframes = R"(retime-keyframes ignored: no keyframes at tick)";
inline constexpr std::string_view kRetimeRemoveFailed = R"(retime keyframes failed removing: {})";
inline constexpr std::string_view kRetimeSetFailed = R"(retime keyframes failed setting: {})";
inline constexpr std::string_view kRetimedKeyframes = R"(retimed keyframes)";
inline constexpr std::string_view kRemoveKfNotOnTimeline = R"(remove-keyframes ignored: clip not on the timeline)";
inline constexpr std::string_view kRemoveKfNone = R"(remove-keyframes ignored: no keyframes at tick)";
inline constexpr std::string_view kRemoveKfFailed = R"(remove keyframes failed: {})";
inline constexpr std::string_view kRemovedKeyframesAt = R"(removed keyframes at tick)";

}  // namespace velmora::worker::texts
