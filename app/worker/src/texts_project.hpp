#pragma once
// Fixed texts of the project, media and relink handlers. Failures carry two texts: the log
// message with the technical detail and, where the user sees it, a shorter one.

#include <string_view>

namespace velmora::worker::texts {

inline constexpr std::string_view kTargetProject = R"(velmora_worker::project)";

// Sessions.
inline constexpr std::string_view kNewSession = R"(new session)";
inline constexpr std::string_view kOpenedProject = R"(opened project)";
inline constexpr std::string_view kOpenUnbound =
    R"(open project outcome uncertain/partially committed: {} replaced the in-memory session, but the engine reports no bound project path)";
inline constexpr std::string_view kOpenUnboundUser = R"(The project was opened, but its file binding couldn't be confirmed.)";
inline constexpr std::string_view kOpenUnexpected = R"(unexpected open outcome for {}: {})";
inline constexpr std::string_view kOpenUnexpectedUser = R"(Couldn't open {}: unexpected engine outcome {})";
inline constexpr std::string_view kOpenFailed = R"(open project failed for {}: {})";
inline constexpr std::string_view kOpenFailedUser = R"(Couldn't open {}: {})";
inline constexpr std::string_view kAppliedTemplate = R"(applied template)";
inline constexpr std::string_view kTemplateFailed = R"(apply template failed for {}: {})";
inline constexpr std::string_view kTemplateFailedUser = R"(Couldn't use the template: {})";
inline constexpr std::string_view kTemplateUnexpected = R"(unexpected apply-template outcome for {}: {})";
inline constexpr std::string_view kTemplateUnexpectedUser = R"(Couldn't use the template: unexpected engine outcome {})";
inline constexpr std::string_view kTemplateNoDraft =
    R"(apply template outcome uncertain/partially committed: {} replaced the in-memory session, but creating an app-owned draft failed: {}; the current session is unbound and has not been persisted)";
inline constexpr std::string_view kTemplateNoDraftUser = R"(The template was applied but a project draft couldn't be created: {})";
inline constexpr std::string_view kTemplateDraftSave =
    R"(apply template outcome uncertain/partially committed: {} replaced the in-memory session, but binding/persisting app-owned draft {} failed or could not be verified: {}; current engine binding: {})";
inline constexpr std::string_view kTemplateDraftSaveUser = R"(The template was applied but its project draft couldn't be saved: {})";
inline constexpr std::string_view kUnbound = R"(<unbound>)";
inline constexpr std::string_view kNoDraftStore = R"(no draft folder is available)";
// The open project has unsaved changes that cannot be written: it stays open.
inline constexpr std::string_view kSwitchRefused = R"(session change refused: the open project could not be saved: {})";
inline constexpr std::string_view kSwitchRefusedUser = R"(Your changes couldn't be saved, so the current project stays open: {})";

// Saving.
inline constexpr std::string_view kSaveNothingBound = R"(save project failed: no current project path is bound)";
inline constexpr std::string_view kSaveNoPath = R"(save reported success for {} but the engine has no current project path)";
inline constexpr std::string_view kSaveDirty = R"(save reported success for {} but the engine remains dirty)";
inline constexpr std::string_view kSaveUnexpected = R"(unexpected save outcome for {}: {})";
inline constexpr std::string_view kSaveFailed = R"(save failed for {}: {})";
inline constexpr std::string_view kSaveFailedUser = R"(Couldn't save the project to {}: {})";

// Relinking.
inline constexpr std::string_view kRelinkUnparsable = R"(relink failed: unparsable media id `{}`)";
inline constexpr std::string_view kRelinkMismatch = R"(relink for media {} returned mismatched media {})";
inline constexpr std::string_view kRelinkedMedia = R"(relinked media)";
inline constexpr std::string_view kRelinkMissing = R"(relink succeeded but media {} is missing from the pool)";
inline constexpr std::string_view kRelinkUnexpected = R"(unexpected relink outcome for media {} to {}: {})";
inline constexpr std::string_view kRelinkFailed = R"(relink failed for media {} to {}: {})";
inline constexpr std::string_view kRelinkFailedUser = R"(Couldn't relink to {}: {})";
inline constexpr std::string_view kFolderNothingFound =
    R"(No missing media files were found in {}. Pick individual files or choose a folder that contains them.)";
inline constexpr std::string_view kFolderPreflight = R"(folder relink preflight failed for media {} at {}: {}; no media was relinked)";
inline constexpr std::string_view kFolderDisappeared = R"(media {} disappeared after a successful relink to {})";
inline constexpr std::string_view kFolderUnexpected = R"(unexpected folder relink outcome for media {} at {}: {})";
inline constexpr std::string_view kFolderRelinkFailed = R"(folder relink failed for media {} at {}: {})";
inline constexpr std::string_view kFolderRelinked = R"(relinked media from folder)";
inline constexpr std::string_view kFolderPartial = R"(folder relink completed with individual failures; {}; {})";
inline constexpr std::string_view kFolderKept = R"(non-undoable successful relinks remain applied for media ids [{}])";
inline constexpr std::string_view kFolderNoneSucceeded = R"(no relinks succeeded)";

// Deleting media.
inline constexpr std::string_view kDeleteNotInPool = R"(delete-media ignored: not in the pool)";
inline constexpr std::string_view kRemovedMediaFromPool = R"(removed media from pool)";
inline constexpr std::string_view kUnexpectedRemoveMedia = R"(unexpected remove-media outcome: {})";
inline constexpr std::string_view kRemoveMediaFailed = R"(remove media failed: {})";
inline constexpr std::string_view kRemoveMediaFailedUser = R"(Couldn't remove the media: {})";
inline constexpr std::string_view kRemoveReferencingFailed = R"(remove referencing clip failed: {})";
inline constexpr std::string_view kRemoveMediaAfterClips = R"(remove media failed after clearing clips: {})";
inline constexpr std::string_view kRemovedMediaAndClips = R"(removed media and its referencing clips)";

// Renaming.
inline constexpr std::string_view kRenameFailed = R"(project rename failed: {})";

}  // namespace velmora::worker::texts
