#pragma once
// Fixed texts of the draft store and the editing session: the checks' messages (shown with the
// path as "{}: '{}'"), the names of the operations whose OS errors are reported as
// "{} '{}': {}", the log lines, and the sentences the user reads.

#include <string_view>

namespace velmora::session::texts {

inline constexpr std::string_view kTargetDrafts = R"(velmora_session::drafts)";
inline constexpr std::string_view kTargetSession = R"(velmora_session::session)";
inline constexpr std::string_view kTargetLifecycle = R"(velmora_session::lifecycle)";
inline constexpr std::string_view kTargetMedia = R"(velmora_session::media)";

// The three error forms.
inline constexpr std::string_view kCheckForm = R"({}: '{}')";
inline constexpr std::string_view kOsForm = R"({} '{}': {})";
inline constexpr std::string_view kInvalidPathForm = R"(invalid draft project path '{}': {})";

// Reasons of the invalid draft project path form.
inline constexpr std::string_view kPathFileName = R"(filename must be exactly project.velmora)";
inline constexpr std::string_view kPathNoDraftDir = R"(project path has no draft directory)";
inline constexpr std::string_view kPathNoDraftId = R"(project path has no draft id)";
inline constexpr std::string_view kPathIdNotUtf8 = R"(draft id is not valid UTF-8)";
inline constexpr std::string_view kPathIdNotCanonical = R"(draft id must be canonical lowercase hexadecimal time-sequence)";
inline constexpr std::string_view kPathNotExact = R"(path must be exactly root/draft-id/project.velmora)";

// Checks.
inline constexpr std::string_view kRootSymlink = R"(draft root must not be a symlink)";
inline constexpr std::string_view kRootNotDir = R"(draft root is not a directory)";
inline constexpr std::string_view kCanonicalRootNotReal = R"(canonical draft root is not a real directory)";
inline constexpr std::string_view kRootDisappeared = R"(draft root disappeared during the operation)";
inline constexpr std::string_view kRootChanged = R"(draft root changed during the operation)";
inline constexpr std::string_view kDirSymlink = R"(draft directory must not be a symlink)";
inline constexpr std::string_view kDirNotDir = R"(draft path is not a directory)";
inline constexpr std::string_view kDirNotUnderRoot = R"(draft directory is not directly under the draft root)";
inline constexpr std::string_view kCanonicalDirNotReal = R"(canonical draft directory is not a real directory)";
inline constexpr std::string_view kProjectSymlink = R"(draft project file must not be a symlink)";
inline constexpr std::string_view kProjectNotRegular = R"(draft project path is not a regular file)";
inline constexpr std::string_view kMetaSymlink = R"(draft metadata file must not be a symlink)";
inline constexpr std::string_view kMetaNotRegular = R"(draft metadata path is not a regular file)";
inline constexpr std::string_view kMetaDamagedKept = R"(draft metadata is damaged and is kept as it is)";
inline constexpr std::string_view kTombstoneOutside = R"(refusing to tombstone a directory outside the draft root)";
inline constexpr std::string_view kTombstoneChanged = R"(draft changed before tombstoning)";
inline constexpr std::string_view kTombstoneExhausted = R"(could not allocate a unique draft tombstone)";
inline constexpr std::string_view kCleanOutside = R"(refusing to clean a tombstone outside the draft root)";
inline constexpr std::string_view kTombstoneNotReal = R"(draft tombstone is not a real directory)";
inline constexpr std::string_view kRootGoneAfterCreate = R"(draft root disappeared after creation)";
inline constexpr std::string_view kNewDirGone = R"(new draft directory disappeared)";
inline constexpr std::string_view kImportNotRegular = R"(import source is not a regular file)";
inline constexpr std::string_view kImportDirGone = R"(new draft directory disappeared before publication)";
inline constexpr std::string_view kImportDirChanged = R"(new draft directory changed before publication)";
inline constexpr std::string_view kImportDestExists = R"(project destination unexpectedly exists)";
inline constexpr std::string_view kCleanupOutside = R"(refusing cleanup outside the canonical draft root)";
inline constexpr std::string_view kCleanupNotReal = R"(failed import draft is no longer a real directory)";
inline constexpr std::string_view kDeleteDirChanged = R"(draft directory changed before deletion)";
inline constexpr std::string_view kMetaRootMissing = R"(draft root does not exist)";
inline constexpr std::string_view kMetaDirMissing = R"(draft directory does not exist)";
inline constexpr std::string_view kMetaDirGone = R"(draft directory disappeared before metadata publication)";
inline constexpr std::string_view kMetaDirChanged = R"(draft directory changed before metadata publication)";
inline constexpr std::string_view kMetaTooLarge = R"(bounded draft metadata exceeded its size limit)";
inline constexpr std::string_view kMetaNoBackup =
    R"(atomic metadata replacement failed ({}); could not allocate a rollback backup: could not allocate a unique metadata rollback backup)";
inline constexpr std::string_view kMetaMoveAsideFailed =
    R"(atomic metadata replacement failed ({}); moving the existing metadata to a rollback backup also failed: {}; the existing metadata was left in place)";
inline constexpr std::string_view kMetaRestored =
    R"(could not publish replacement metadata after backing up the existing file: {}; the original metadata was restored)";
inline constexpr std::string_view kMetaRetained =
    R"(could not publish replacement metadata after backing up the existing file: {}; restoring the original metadata failed: {}; the original metadata was retained at '{}')";
inline constexpr std::string_view kStagedExhausted = R"(could not allocate a unique transactional draft file)";

// Operations whose OS errors are reported.
inline constexpr std::string_view kOpInspectRoot = R"(inspect draft root)";
inline constexpr std::string_view kOpCanonRoot = R"(canonicalize draft root)";
inline constexpr std::string_view kOpInspectCanonRoot = R"(inspect canonical draft root)";
inline constexpr std::string_view kOpInspectDir = R"(inspect draft directory)";
inline constexpr std::string_view kOpCanonDir = R"(canonicalize draft directory)";
inline constexpr std::string_view kOpReinspectDir = R"(reinspect canonical draft directory)";
inline constexpr std::string_view kOpInspectProject = R"(inspect draft project file)";
inline constexpr std::string_view kOpInspectMeta = R"(inspect draft metadata file)";
inline constexpr std::string_view kOpInspectBeforeTombstone = R"(inspect draft before tombstoning)";
inline constexpr std::string_view kOpInspectProspectiveTombstone = R"(inspect prospective draft tombstone)";
inline constexpr std::string_view kOpRenameToTombstone = R"(rename draft to tombstone)";
inline constexpr std::string_view kOpInspectTombstone = R"(inspect draft tombstone)";
inline constexpr std::string_view kOpRemoveTombstone = R"(recursively remove draft tombstone)";
inline constexpr std::string_view kOpCreateStaged = R"(create transactional draft file)";
inline constexpr std::string_view kOpCreateRoot = R"(create draft root)";
inline constexpr std::string_view kOpCreateDir = R"(create draft directory)";
inline constexpr std::string_view kOpOpenImport = R"(open import source)";
inline constexpr std::string_view kOpInspectImport = R"(inspect import source)";
inline constexpr std::string_view kOpCopyImport = R"(copy imported project)";
inline constexpr std::string_view kOpSyncImport = R"(sync imported project)";
inline constexpr std::string_view kOpPublishImport = R"(publish imported project)";
inline constexpr std::string_view kOpInspectFailedImport = R"(inspect failed import draft)";
inline constexpr std::string_view kOpReadRoot = R"(read draft root)";
inline constexpr std::string_view kOpWriteMeta = R"(write draft metadata)";
inline constexpr std::string_view kOpSyncMeta = R"(sync draft metadata)";
inline constexpr std::string_view kOpPublishMeta = R"(publish draft metadata with atomic rename)";
inline constexpr std::string_view kOpInspectMetaEntry = R"(inspect metadata file)";

// Log lines.
inline constexpr std::string_view kLogTombstoneCleanup = R"(draft deletion committed but tombstone cleanup failed)";
inline constexpr std::string_view kLogUninitializedCleanup = R"(failed to clean an uninitialized draft directory)";
inline constexpr std::string_view kLogStagedImportCleanup = R"(failed to remove a staged import file)";
inline constexpr std::string_view kLogImportDraftGone = R"(failed import draft disappeared before cleanup)";
inline constexpr std::string_view kLogImportCleanup = R"(failed to clean draft after import failure)";
inline constexpr std::string_view kLogStagedMetaCleanup = R"(failed to remove a staged metadata file)";
inline constexpr std::string_view kLogListingFailed = R"(draft listing failed)";
inline constexpr std::string_view kLogMetaWriteFailed = R"(draft meta write failed)";
inline constexpr std::string_view kLogDeletionFailed = R"(draft deletion refused or failed)";

// Names and problems shown on the launch screen's cards.
inline constexpr std::string_view kUntitledProject = R"(Untitled project)";
inline constexpr std::string_view kMetaUnreadable = R"(Its name file meta.json can't be read: {})";
inline constexpr std::string_view kMetaTooLargeReason = R"(it is larger than 8192 bytes)";
inline constexpr std::string_view kMetaLinkReason = R"(it is a symbolic link)";
inline constexpr std::string_view kMetaNotFileReason = R"(it is not a regular file)";
inline constexpr std::string_view kMetaRecord = R"(DraftMeta)";
inline constexpr std::string_view kImportInvalid = R"(import source is not a Velmora project: {})";
inline constexpr std::string_view kDraftUnusable = R"(This project folder can't be used: {})";

// The start-up and shut-down order.
inline constexpr std::string_view kLogStageStarting = R"(starting)";
inline constexpr std::string_view kLogStageStopping = R"(stopping)";
inline constexpr std::string_view kStageFailed = R"({}: {})";

// Download-cache protection.
inline constexpr std::string_view kLogTargetUninventoried = R"(download cache maintenance blocked: target project could not be inventoried)";
inline constexpr std::string_view kLogTargetIncomplete = R"(download cache maintenance blocked: target project protection was incomplete)";

// The editing session.
inline constexpr std::string_view kLogNewProjectFailed = R"(couldn't create a new project: {})";
inline constexpr std::string_view kLogSessionFailed = R"(session request failed)";
inline constexpr std::string_view kLogPostFailed = R"(failed to deliver session update to UI: {})";
inline constexpr std::string_view kLogCloseDeleted = R"(the open project's draft was deleted; an empty project replaces it)";
inline constexpr std::string_view kNewProjectFailed = R"(Couldn't create a new project: {})";
inline constexpr std::string_view kNewProjectUnsaved = R"(The new project couldn't be saved into its folder: {})";
inline constexpr std::string_view kOpenDraftFailed = R"(Couldn't open the project: {})";
inline constexpr std::string_view kImportFailed = R"(Couldn't import {}: {})";
inline constexpr std::string_view kDeleteFailed = R"(Couldn't delete the project: {})";
inline constexpr std::string_view kHomeSaveFailed = R"(Your project couldn't be saved, so it stays open: {})";
inline constexpr std::string_view kNewSessionNotStarted = R"(No new project was started: the preview worker didn't take the request.)";
inline constexpr std::string_view kNewSessionUnknown = R"(The preview worker stopped before answering, so it is not known whether a new project was started.)";
inline constexpr std::string_view kQuitSaveFailed = R"(Velmora didn't quit because your project couldn't be saved: {})";

}  // namespace velmora::session::texts
