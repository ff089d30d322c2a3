#pragma once
// Every user-visible text of the cache registry and the cache relocation, word for word.

namespace velmora::settings::texts {

inline constexpr char kCancelledWhileWaitingForAnotherCacheOperation[] =
    "cancelled while waiting for another cache operation";
inline constexpr char kCacheOperationGateIsUnavailable[] = "cache operation gate is unavailable";
inline constexpr char kAnotherCacheOperationDidNotFinishIn[] =
    "another cache operation did not finish in time";
inline constexpr char kMemoryCacheHasNoDiskPath[] = "memory cache has no disk path";
inline constexpr char kDiskCacheHasNoStoragePath[] = "disk cache has no storage path";
inline constexpr char kCachePathMustBeAbsolute[] = "cache path must be absolute";
inline constexpr char kDownloadCacheRootDoesNotMatchThe[] =
    "download cache root does not match the active storage layout";
inline constexpr char kDiskCacheWasClassifiedAsMemory[] = "disk cache was classified as memory";
inline constexpr char kMemoryCacheUnexpectedlyResolvedToADisk[] =
    "memory cache unexpectedly resolved to a disk path";
inline constexpr char kCacheLayoutFailedFilesystemValidation[] = "cache layout failed filesystem validation";
inline constexpr char kACacheOperationIsInProgressSettings[] =
    "a cache operation is in progress; settings were not saved";
inline constexpr char kCacheOperationCoordinationIsUnavailableSettingsWere[] =
    "cache operation coordination is unavailable; settings were not saved";
inline constexpr char kPreviewCacheIsUnavailable[] = "preview cache is unavailable";
inline constexpr char kCancelledWhileMeasuringCacheUsage[] = "cancelled while measuring cache usage";
inline constexpr char kCacheUsageCouldNotBeMeasured[] = "cache usage could not be measured";
inline constexpr char kCancelledWhileReadingPreviewCache[] = "cancelled while reading preview cache";
inline constexpr char kCancelledBeforeReadingTheUICache[] = "cancelled before reading the UI cache";
inline constexpr char kCancelledWhileListingCaches[] = "cancelled while listing caches";
inline constexpr char kCacheRegistryIsMissingMemoryCacheStatistics[] =
    "cache registry is missing memory-cache statistics";
inline constexpr char kCacheRegistryIsMissingDiskCacheStatistics[] =
    "cache registry is missing disk-cache statistics";
inline constexpr char kCacheRegistryReturnedUnexpectedDiskCacheStatistics[] =
    "cache registry returned unexpected disk-cache statistics";
inline constexpr char kClearRoot[] = "clear root";
inline constexpr char kInspectClearRoot[] = "inspect clear root";
inline constexpr char kCreateCacheRoot[] = "create cache root";
inline constexpr char kInspectCreatedCacheRoot[] = "inspect created cache root";
inline constexpr char kRecreateCacheRoot[] = "recreate cache root";
inline constexpr char kInspectRecreatedCacheRoot[] = "inspect recreated cache root";
inline constexpr char kUserDataCannotBeClearedThroughThe[] =
    "user data cannot be cleared through the cache registry";
inline constexpr char kCacheClearingIsUnavailableBecauseProjectsMay[] =
    "cache clearing is unavailable because projects may reference its files";
inline constexpr char kCancelledBeforeClearingPreviewCache[] = "cancelled before clearing preview cache";
inline constexpr char kPreviewCacheCouldNotBeCleared[] = "preview cache could not be cleared";
inline constexpr char kMemoryCacheCannotBeClearedAsA[] = "memory cache cannot be cleared as a disk cache";
inline constexpr char kDiskCacheCouldNotBeCleared[] = "disk cache could not be cleared";
inline constexpr char kCancelledBeforeClearingTheCache[] = "cancelled before clearing the cache";
inline constexpr char kCacheClearedButItsPostClearSnapshot[] =
    "cache cleared but its post-clear snapshot was unavailable";
inline constexpr char kCancelledBeforeInventoryingProjectDownloads[] =
    "cancelled before inventorying project downloads";
inline constexpr char kCancelledWhileInventoryingProjectDownloads[] =
    "cancelled while inventorying project downloads";
inline constexpr char kCancelledBeforeProtectingProjectDownloads[] =
    "cancelled before protecting project downloads";
inline constexpr char kSavedProjectMediaInventoryIsIncompleteDownload[] =
    "saved project media inventory is incomplete; download clear was refused";
inline constexpr char kCurrentProjectMediaInventoryIsIncompleteDownload[] =
    "current project media inventory is incomplete; download clear was refused";
inline constexpr char kSavedProjectMediaInventoryOmittedTheDownload[] =
    "saved project media inventory omitted the download cache; download clear was refused";
inline constexpr char kCurrentProjectMediaInventoryOmittedTheDownload[] =
    "current project media inventory omitted the download cache; download clear was refused";
inline constexpr char kCancelledBeforeClearingDownloads[] = "cancelled before clearing downloads";
inline constexpr char kDownloadCacheCouldNotBeCleared[] = "download cache could not be cleared";
inline constexpr char kCancelledWhileProtectingProjectDownloads[] =
    "cancelled while protecting project downloads";
inline constexpr char kProjectDownloadCouldNotBeProtected[] = "project download could not be protected";
inline constexpr char kProjectMaintenanceCouldNotBeginDownloadClear[] =
    "project maintenance could not begin; download clear was refused";
inline constexpr char kMemoryCacheHasNoRelocationReferencePolicy[] =
    "memory cache has no relocation reference policy";
inline constexpr char kSavedProjectReferenceInventoryIsIncompleteCache[] =
    "saved project reference inventory is incomplete; cache relocation was refused";
inline constexpr char kCurrentProjectReferenceInventoryIsIncompleteCache[] =
    "current project reference inventory is incomplete; cache relocation was refused";
inline constexpr char kSavedProjectReferenceInventoryOmittedTheTarget[] =
    "saved project reference inventory omitted the target cache";
inline constexpr char kCurrentProjectReferenceInventoryOmittedTheTarget[] =
    "current project reference inventory omitted the target cache";
inline constexpr char kProjectFilesReferenceThisCacheCacheRelocation[] =
    "project files reference this cache; cache relocation was refused";
inline constexpr char kStorageLayoutChangedBeforeCacheRelocation[] =
    "storage layout changed before cache relocation";
inline constexpr char kCacheRelocationLayoutFailedFilesystemValidation[] =
    "cache relocation layout failed filesystem validation: ";
inline constexpr char kProjectMaintenanceCouldNotBegin[] = "project maintenance could not begin: ";
inline constexpr char kCancelledBeforeInventoryingProjectReferences[] =
    "cancelled before inventorying project references";
inline constexpr char kCancelledWhileInventoryingProjectReferences[] =
    "cancelled while inventorying project references";
inline constexpr char kCancelledBeforeMovingTheCache[] = "cancelled before moving the cache";
inline constexpr char kDownloadCacheRootCouldNotBeSwitched[] = "download cache root could not be switched: ";
inline constexpr char kDownloadCacheRootChangedBeforeRelocation[] =
    "download cache root changed before relocation";
inline constexpr char kDownloadCacheRootSwitchingIsBlockedUntil[] =
    "download cache root switching is blocked until project media inventory completes";
inline constexpr char kDownloadCacheRootSwitchingTimedOutWhile[] =
    "download cache root switching timed out while cache files were in use";
inline constexpr char kDownloadCacheRootDestinationMustBeAbsolute[] =
    "download cache root destination must be absolute";
inline constexpr char kDownloadCacheRootDestinationCannotBeA[] =
    "download cache root destination cannot be a filesystem root";
inline constexpr char kDownloadCacheRootDestinationIsAlreadyActive[] =
    "download cache root destination is already active";
inline constexpr char kDownloadCacheRootDestinationCannotBeA2[] =
    "download cache root destination cannot be a symbolic link";
inline constexpr char kDownloadCacheRootDestinationAlreadyExists[] =
    "download cache root destination already exists";
inline constexpr char kCouldNotInspectDownloadCacheRootDestination[] =
    "could not inspect download cache root destination: ";
inline constexpr char kAProtectedDownloadCachePathIsOutside[] =
    "a protected download cache path is outside the current root";
inline constexpr char kDownloadCacheRootMigrationFailed[] = "download cache root migration failed: ";
inline constexpr char kUnknownCacheCannotBeRelocated[] = "unknown cache cannot be relocated";
inline constexpr char kMemoryCacheCannotBeRelocated[] = "memory cache cannot be relocated";
inline constexpr char kUserDataCannotBeRelocatedThroughThe[] =
    "user data cannot be relocated through the cache registry";
inline constexpr char kCacheTargetIsNotRelocatable[] = "cache target is not relocatable";
inline constexpr char kCacheRelocationSourceAndDestinationMustNot[] =
    "cache relocation source and destination must not overlap";
inline constexpr char kCacheRelocationDestinationCouldNotBeInspected[] =
    "cache relocation destination could not be inspected";
inline constexpr char kCacheRelocationDestinationCannotBeASymbolic[] =
    "cache relocation destination cannot be a symbolic link";
inline constexpr char kCacheRelocationDestinationAlreadyExists[] =
    "cache relocation destination already exists";
inline constexpr char kCacheTargetHasNoStorageSettingsField[] = "cache target has no storage settings field";
inline constexpr char kCancelledBeforeRelocatingTheCache[] = "cancelled before relocating the cache";
inline constexpr char kCacheRelocationDestinationIsUnsafe[] = "cache relocation destination is unsafe";
inline constexpr char kCacheRelocationLayoutFailedFilesystemValidation2[] =
    "cache relocation layout failed filesystem validation";
inline constexpr char kCacheRelocationCouldNotLoadTheCurrent[] =
    "cache relocation could not load the current settings";
inline constexpr char kCacheRelocationCouldNotBeCompleted[] = "cache relocation could not be completed: ";
inline constexpr char kCacheRelocationCompletedWithoutAccounting[] =
    "cache relocation completed without accounting";
inline constexpr char kStorageLayoutChangedBeforeRelocationCouldBe[] =
    "storage layout changed before relocation could be verified";
inline constexpr char kCacheRelocatedButItsPostMoveSnapshot[] =
    "cache relocated but its post-move snapshot was unavailable";
inline constexpr char kCancelledWhileWaitingForCacheStatistics[] =
    "cancelled while waiting for cache statistics";
inline constexpr char kTheCacheUIResponseChannelClosed[] = "the cache UI response channel closed";
inline constexpr char kTheVelmoraUIDidNotRespondTo[] =
    "the Velmora UI did not respond to the cache operation in time";
inline constexpr char kTheCacheUIOperationStartedButDid[] =
    "the cache UI operation started but did not finish in time";
inline constexpr char kTheVelmoraWindowIsClosed[] = "the Velmora window is closed";
inline constexpr char kNoEventLoop[] = "no event loop";
inline constexpr char kCacheRegistryEventLoopDispatchFailed[] = "cache registry event-loop dispatch failed";
inline constexpr char kTheVelmoraEventLoopIsUnavailable[] = "the Velmora event loop is unavailable";
inline constexpr char kRenameCacheDirectory[] = "rename cache directory";
inline constexpr char kStorageSettingsCouldNotBeSaved[] = "storage settings could not be saved";
inline constexpr char kPersistenceCallbackPanicked[] = "persistence callback panicked";
inline constexpr char kCancelledBeforeCreatingTheCacheSource[] = "cancelled before creating the cache source";
inline constexpr char kCacheSourceCouldNotBeInspected[] = "cache source could not be inspected: ";
inline constexpr char kMissingCacheSourceCouldNotBeCreated[] = "missing cache source could not be created: ";
inline constexpr char kCacheRelocationCommittedButOldCopyCleanup[] =
    "cache relocation committed, but old-copy cleanup did not finish: ";
inline constexpr char kCacheFilesystemRelocationFailed[] = "cache filesystem relocation failed: ";

// The approval dialog's detail text before a cache is cleared.
inline constexpr char kConfirmCachePrefix[] = "Cache: ";
inline constexpr char kConfirmLocationPrefix[] = "\nLocation: ";
inline constexpr char kConfirmInMemoryOnly[] = "In-memory only";
inline constexpr char kConfirmClearingRunsImmediately[] =
    "\n\nClearing runs immediately and cannot be undone from Velmora.";
inline constexpr char kConfirmClearingBlocked[] =
    "\n\nClearing is blocked because existing projects may reference files in this cache.";
inline constexpr char kConfirmDownloadsRetained[] =
    "\n\nUnreferenced downloads are removed. Source files still used by a project are retained.";

}  // namespace velmora::settings::texts
