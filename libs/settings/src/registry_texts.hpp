#pragma once
// Every user-visible text of the cache registry and the cache relocation, word for word, named by
// meaning; "{}" is filled by core::fill.

namespace velmora::settings::texts {

inline constexpr char kCancelledWaitingForGate[] =
    "cancelled while waiting for another cache operation";
inline constexpr char kGateUnavailable[] = "cache operation gate is unavailable";
inline constexpr char kGateTimedOut[] =
    "another cache operation did not finish in time";
inline constexpr char kMemoryCacheNoDiskPath[] = "memory cache has no disk path";
inline constexpr char kDiskCacheNoStoragePath[] = "disk cache has no storage path";
inline constexpr char kCachePathNotAbsolute[] = "cache path must be absolute";
inline constexpr char kDownloadRootMismatch[] =
    "download cache root does not match the active storage layout";
inline constexpr char kDiskCacheClassifiedAsMemory[] = "disk cache was classified as memory";
inline constexpr char kMemoryCacheResolvedToDisk[] =
    "memory cache unexpectedly resolved to a disk path";
inline constexpr char kLayoutInvalid[] = "cache layout failed filesystem validation";
inline constexpr char kSettingsSaveBusy[] =
    "a cache operation is in progress; settings were not saved";
inline constexpr char kSettingsSaveGateUnavailable[] =
    "cache operation coordination is unavailable; settings were not saved";
inline constexpr char kPreviewCacheUnavailable[] = "preview cache is unavailable";
inline constexpr char kCancelledMeasuring[] = "cancelled while measuring cache usage";
inline constexpr char kMeasureFailed[] = "cache usage could not be measured";
inline constexpr char kCancelledReadingPreview[] = "cancelled while reading preview cache";
inline constexpr char kCancelledBeforeReadingUi[] = "cancelled before reading the UI cache";
inline constexpr char kCancelledListing[] = "cancelled while listing caches";
inline constexpr char kMissingMemoryStats[] =
    "cache registry is missing memory-cache statistics";
inline constexpr char kMissingDiskStats[] =
    "cache registry is missing disk-cache statistics";
inline constexpr char kUnexpectedDiskStats[] =
    "cache registry returned unexpected disk-cache statistics";
inline constexpr char kStepClearRoot[] = "clear root";
inline constexpr char kStepInspectClearRoot[] = "inspect clear root";
inline constexpr char kStepCreateRoot[] = "create cache root";
inline constexpr char kStepInspectCreatedRoot[] = "inspect created cache root";
inline constexpr char kStepRecreateRoot[] = "recreate cache root";
inline constexpr char kStepInspectRecreatedRoot[] = "inspect recreated cache root";
inline constexpr char kUserDataNotClearable[] =
    "user data cannot be cleared through the cache registry";
inline constexpr char kClearBlockedByProjects[] =
    "cache clearing is unavailable because projects may reference its files";
inline constexpr char kCancelledBeforeClearingPreview[] = "cancelled before clearing preview cache";
inline constexpr char kPreviewClearFailed[] = "preview cache could not be cleared";
inline constexpr char kMemoryCacheNotDiskClearable[] = "memory cache cannot be cleared as a disk cache";
inline constexpr char kDiskClearFailed[] = "disk cache could not be cleared";
inline constexpr char kCancelledBeforeClearing[] = "cancelled before clearing the cache";
inline constexpr char kClearedWithoutSnapshot[] =
    "cache cleared but its post-clear snapshot was unavailable";
inline constexpr char kCancelledBeforeDownloadInventory[] =
    "cancelled before inventorying project downloads";
inline constexpr char kCancelledDuringDownloadInventory[] =
    "cancelled while inventorying project downloads";
inline constexpr char kCancelledBeforeProtectingDownloads[] =
    "cancelled before protecting project downloads";
inline constexpr char kSavedDownloadInventoryIncomplete[] =
    "saved project media inventory is incomplete; download clear was refused";
inline constexpr char kCurrentDownloadInventoryIncomplete[] =
    "current project media inventory is incomplete; download clear was refused";
inline constexpr char kSavedDownloadInventoryOmitsCache[] =
    "saved project media inventory omitted the download cache; download clear was refused";
inline constexpr char kCurrentDownloadInventoryOmitsCache[] =
    "current project media inventory omitted the download cache; download clear was refused";
inline constexpr char kCancelledBeforeClearingDownloads[] = "cancelled before clearing downloads";
inline constexpr char kDownloadClearFailed[] = "download cache could not be cleared";
inline constexpr char kCancelledProtectingDownloads[] =
    "cancelled while protecting project downloads";
inline constexpr char kDownloadProtectFailed[] = "project download could not be protected";
inline constexpr char kDownloadClearNoMaintenance[] =
    "project maintenance could not begin; download clear was refused";
inline constexpr char kMemoryCacheNoReferencePolicy[] =
    "memory cache has no relocation reference policy";
inline constexpr char kSavedReferenceInventoryIncomplete[] =
    "saved project reference inventory is incomplete; cache relocation was refused";
inline constexpr char kCurrentReferenceInventoryIncomplete[] =
    "current project reference inventory is incomplete; cache relocation was refused";
inline constexpr char kSavedReferenceInventoryOmitsTarget[] =
    "saved project reference inventory omitted the target cache";
inline constexpr char kCurrentReferenceInventoryOmitsTarget[] =
    "current project reference inventory omitted the target cache";
inline constexpr char kRelocationReferencedByProjects[] =
    "project files reference this cache; cache relocation was refused";
inline constexpr char kLayoutChangedBeforeRelocation[] =
    "storage layout changed before cache relocation";
inline constexpr char kRelocationLayoutInvalidDetail[] =
    "cache relocation layout failed filesystem validation: {}";
inline constexpr char kMaintenanceFailed[] = "project maintenance could not begin: {}";
inline constexpr char kCancelledBeforeReferenceInventory[] =
    "cancelled before inventorying project references";
inline constexpr char kCancelledDuringReferenceInventory[] =
    "cancelled while inventorying project references";
inline constexpr char kCancelledBeforeMove[] = "cancelled before moving the cache";
inline constexpr char kDownloadSwitchFailed[] = "download cache root could not be switched: {}";
inline constexpr char kDownloadRootChanged[] =
    "download cache root changed before relocation";
inline constexpr char kDownloadSwitchAwaitsInventory[] =
    "download cache root switching is blocked until project media inventory completes";
inline constexpr char kDownloadSwitchTimedOut[] =
    "download cache root switching timed out while cache files were in use";
inline constexpr char kDownloadDestinationNotAbsolute[] =
    "download cache root destination must be absolute";
inline constexpr char kDownloadDestinationIsRoot[] =
    "download cache root destination cannot be a filesystem root";
inline constexpr char kDownloadDestinationActive[] =
    "download cache root destination is already active";
inline constexpr char kDownloadDestinationIsLink[] =
    "download cache root destination cannot be a symbolic link";
inline constexpr char kDownloadDestinationExists[] =
    "download cache root destination already exists";
inline constexpr char kDownloadDestinationUninspectable[] =
    "could not inspect download cache root destination: {}";
inline constexpr char kProtectedPathOutsideRoot[] =
    "a protected download cache path is outside the current root";
inline constexpr char kDownloadMigrationFailed[] = "download cache root migration failed: {}";
inline constexpr char kUnknownCacheNotRelocatable[] = "unknown cache cannot be relocated";
inline constexpr char kMemoryCacheNotRelocatable[] = "memory cache cannot be relocated";
inline constexpr char kUserDataNotRelocatable[] =
    "user data cannot be relocated through the cache registry";
inline constexpr char kTargetNotRelocatable[] = "cache target is not relocatable";
inline constexpr char kRelocationOverlap[] =
    "cache relocation source and destination must not overlap";
inline constexpr char kRelocationDestinationUninspectable[] =
    "cache relocation destination could not be inspected";
inline constexpr char kRelocationDestinationIsLink[] =
    "cache relocation destination cannot be a symbolic link";
inline constexpr char kRelocationDestinationExists[] =
    "cache relocation destination already exists";
inline constexpr char kTargetHasNoSettingsField[] = "cache target has no storage settings field";
inline constexpr char kCancelledBeforeRelocating[] = "cancelled before relocating the cache";
inline constexpr char kRelocationDestinationUnsafe[] = "cache relocation destination is unsafe";
inline constexpr char kRelocationLayoutInvalid[] =
    "cache relocation layout failed filesystem validation";
inline constexpr char kRelocationSettingsUnreadable[] =
    "cache relocation could not load the current settings";
inline constexpr char kRelocationIncomplete[] = "cache relocation could not be completed: {}";
inline constexpr char kRelocationWithoutAccounting[] =
    "cache relocation completed without accounting";
inline constexpr char kLayoutChangedBeforeVerification[] =
    "storage layout changed before relocation could be verified";
inline constexpr char kRelocatedWithoutSnapshot[] =
    "cache relocated but its post-move snapshot was unavailable";
inline constexpr char kCancelledWaitingForStats[] =
    "cancelled while waiting for cache statistics";
inline constexpr char kUiReplyChannelClosed[] = "the cache UI response channel closed";
inline constexpr char kUiDidNotRespond[] =
    "the Velmora UI did not respond to the cache operation in time";
inline constexpr char kUiOperationTimedOut[] =
    "the cache UI operation started but did not finish in time";
inline constexpr char kWindowClosed[] = "the Velmora window is closed";
inline constexpr char kNoEventLoop[] = "no event loop";
inline constexpr char kDispatchFailed[] = "cache registry event-loop dispatch failed";
inline constexpr char kEventLoopUnavailable[] = "the Velmora event loop is unavailable";
inline constexpr char kStepRenameCacheDir[] = "rename cache directory";
inline constexpr char kStorageSettingsNotSaved[] = "storage settings could not be saved";
inline constexpr char kPersistenceCallbackFailed[] = "persistence callback panicked";
inline constexpr char kCancelledBeforeCreatingSource[] = "cancelled before creating the cache source";
inline constexpr char kSourceUninspectable[] = "cache source could not be inspected: {}";
inline constexpr char kMissingSourceNotCreated[] = "missing cache source could not be created: {}";
inline constexpr char kOldCopyCleanupIncomplete[] =
    "cache relocation committed, but old-copy cleanup did not finish: {}";
inline constexpr char kFilesystemRelocationFailed[] = "cache filesystem relocation failed: {}";

// The approval dialog's detail text before a cache is cleared: the cache's label, then its folder.
inline constexpr char kConfirmClearBlocked[] =
    "Cache: {}\n\nClearing is blocked because existing projects may reference files in this cache.";
inline constexpr char kConfirmClearDownloads[] =
    "Cache: {}\nLocation: {}\n\nUnreferenced downloads are removed. Source files still used by a project are retained.";
inline constexpr char kConfirmClear[] =
    "Cache: {}\nLocation: {}\n\nClearing runs immediately and cannot be undone from Velmora.";
inline constexpr char kConfirmInMemoryOnly[] = "In-memory only";

}  // namespace velmora::settings::texts
