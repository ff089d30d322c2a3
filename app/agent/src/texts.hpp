#pragma once
// The agent host's texts: every message, report and label it shows the user or the model,
// as whole sentences with "{}" placeholders filled by core::fill.

#include <string_view>

namespace velmora::agent::texts {

// Agent thread.
inline constexpr std::string_view kRolledBack = R"(Timeline edits staged by this prompt were rolled back and were not applied; any host actions that already completed remain in effect.)";
inline constexpr std::string_view kStoppedNothingApplied = "Stopped \xE2\x80\x94 nothing was applied.";
inline constexpr std::string_view kStoppedRolledBack = "Stopped \xE2\x80\x94 {}";
inline constexpr std::string_view kNoCreditsNothingApplied = "Out of Velmora credits \xE2\x80\x94 buy a pack in Settings > Account. Nothing was applied.";
inline constexpr std::string_view kNoCreditsRolledBack = "Out of Velmora credits \xE2\x80\x94 buy a pack in Settings > Account. {}";
inline constexpr std::string_view kRunFailedNothingApplied = "{} \xE2\x80\x94 nothing was applied.";
inline constexpr std::string_view kRunFailedRolledBack = "{} \xE2\x80\x94 {}";
inline constexpr std::string_view kPlanDiscarded = "Plan discarded \xE2\x80\x94 nothing was applied.";
inline constexpr std::string_view kChatNotRestored = R"(That chat could not be restored.)";
inline constexpr std::string_view kEditorNotResponding = R"(The editor engine is not responding.)";
inline constexpr std::string_view kNoProjectOpen = R"(no project is open)";
inline constexpr std::string_view kNoProvider = R"(No AI provider configured. Add an endpoint and model in Settings (or an [ai] table in {}), then send again.)";
inline constexpr std::string_view kPendingPreviewDiscarded = R"(Pending preview discarded.)";
inline constexpr std::string_view kRulesTruncated = R"(Rules exceed the size cap and were truncated.)";
inline constexpr std::string_view kCommandExpanded = R"(Expanded /{}.)";
inline constexpr std::string_view kSandboxFailed = R"(agent sandbox engine failed to start: {})";

// Sandbox project host.
inline constexpr std::string_view kUnexpectedOutcome = R"(unexpected engine outcome: {})";
inline constexpr std::string_view kSenseCancelledBefore = R"(cancelled before the media sense could run)";
inline constexpr std::string_view kSenseCancelledDuring = R"(cancelled while the media sense was running)";
inline constexpr std::string_view kEditsStaged = R"({} cannot run while timeline edits are staged; project operations must happen before staged edits, or after the user applies or discards the pending plan)";
inline constexpr std::string_view kReconcileFailed = R"(could not reconcile the agent sandbox after project host call '{}': the editor engine did not reply with a live project snapshot)";

// Tool host.
inline constexpr std::string_view kImportNotConfirmed = R"(project_import_media approval could not be confirmed; not started)";
inline constexpr std::string_view kImportMismatch = R"(project_import_media approval did not match this request; not started)";
inline constexpr std::string_view kUnsupportedNamespace = R"(unsupported desktop tool namespace '{}')";
inline constexpr std::string_view kProjectToolsUnavailable = R"(project tools are unavailable)";
inline constexpr std::string_view kAppCancelledBefore = R"(cancelled before the app-control tool could run)";
inline constexpr std::string_view kAppCancelledBeforeDispatch = R"(cancelled before the app-control UI dispatch)";
inline constexpr std::string_view kEventLoopUnavailable = R"(the Velmora event loop is unavailable; the app may be closing)";
inline constexpr std::string_view kJobCancelledBefore = R"(cancelled before the job tool could run)";
inline constexpr std::string_view kUnknownJobTool = R"(unknown job tool '{}')";
inline constexpr std::string_view kArgumentsNotObject = R"({} arguments must be an object)";
inline constexpr std::string_view kNoArgumentsAccepted = R"({} does not accept arguments)";
inline constexpr std::string_view kSystemCancelledBefore = R"(cancelled before the system tool could run)";
inline constexpr std::string_view kCacheCancelledBefore = R"(cancelled before the cache operation could run)";
inline constexpr std::string_view kOpenerCancelledBefore = R"(cancelled before the external application could open)";
inline constexpr std::string_view kCacheRegistryUnavailable = R"(cache registry is unavailable)";

// Approval gate.
inline constexpr std::string_view kApprovalIdsExhausted = R"(system tool approval request id space is exhausted)";
inline constexpr std::string_view kApprovalPending = R"(another system tool approval is already pending)";
inline constexpr std::string_view kApprovalPostFailed = R"(could not show system tool approval: {})";
inline constexpr std::string_view kApprovalUiClosed = R"(could not show system tool approval because the UI is closed)";
inline constexpr std::string_view kApprovalShowTimeout = R"(timed out while showing the system tool approval)";
inline constexpr std::string_view kApprovalDropped = R"(system tool approval UI closed before it could be shown)";
inline constexpr std::string_view kApprovalDeclined = R"(the user declined system tool '{}'; the tool was not run)";
inline constexpr std::string_view kApprovalCancelled = R"(cancelled while waiting for system tool approval; the tool was not run)";
inline constexpr std::string_view kApprovalClosed = R"(system tool approval closed; the tool was not run)";
inline constexpr std::string_view kDraftStoreUnreadable = R"(project_open failed: the draft store could not be read)";
inline constexpr std::string_view kCardNoArguments = R"(No arguments.)";
inline constexpr std::string_view kCardCloseTitle = R"(Close Velmora?)";
inline constexpr std::string_view kCardOpenDraftTitle = R"(Open this project draft?)";
inline constexpr std::string_view kCardOpenDraftDetail = "Draft ID: {}\n\nOpening this draft replaces the current session and may discard unsaved work.";
inline constexpr std::string_view kCardInvalidDraftId = R"(<invalid draft ID>)";
inline constexpr std::string_view kCardImportTitle = R"(Import this media file?)";
inline constexpr std::string_view kCardImportDetail = "Canonical file: {}\n\nVelmora adds a reference to this file rather than copying the source. Moving or deleting it can make the media missing.";
inline constexpr std::string_view kCardInvalidMediaPath = R"(<invalid media path>)";
inline constexpr std::string_view kCardRevealTitle = R"(Reveal this path?)";
inline constexpr std::string_view kCardOpenExternalTitle = R"(Open this outside Velmora?)";
inline constexpr std::string_view kCardCacheListTitle = R"(Let the assistant inspect cache usage?)";
inline constexpr std::string_view kCardCacheClearTitle = R"(Clear this cache?)";
inline constexpr std::string_view kCardCacheMoveTitle = R"(Move this cache?)";
inline constexpr std::string_view kCardCacheMoveDetail = "Cache: {}\nCurrent path: {}\nRequested destination: {}\n\nThe move may be refused when projects reference cache-owned files.";
inline constexpr std::string_view kCardOtherTitle = R"(Run {}?)";

// Job tools.
inline constexpr std::string_view kJobUnknown = R"(job {} is unknown or has been pruned)";
inline constexpr std::string_view kJobAlreadyEnded = R"(job {} is already {} and cannot be cancelled)";
inline constexpr std::string_view kJobCommitting = R"(job {} has begun committing and no longer accepts cancellation)";
inline constexpr std::string_view kJobRefusedCancel = R"(job {} did not accept the cancellation request)";
inline constexpr std::string_view kJobUnknownArgument = R"({} has an unknown argument)";
inline constexpr std::string_view kJobIdMissing = R"({} is missing required argument 'job_id')";
inline constexpr std::string_view kJobIdInvalid = R"({} argument 'job_id' must be a positive integer that fits in u64)";

// System tools.
inline constexpr std::string_view kExternalProgram = R"(external path is an executable file; Velmora does not open programs)";
inline constexpr std::string_view kExternalLauncher = R"(external path is a desktop entry; Velmora does not open launchers)";
inline constexpr std::string_view kUnknownSystemTool = R"(unknown system tool '{}')";
inline constexpr std::string_view kArgumentMissing = R"({} is missing required argument '{}')";
inline constexpr std::string_view kArgumentNotString = R"({} argument '{}' must be a string)";
inline constexpr std::string_view kArgumentUnknown = R"({} has unknown argument '{}')";
inline constexpr std::string_view kArgumentEmpty = R"({} argument '{}' must not be empty)";
inline constexpr std::string_view kCacheClearUnknownArgument = R"(system_cache_clear has an unknown argument)";
inline constexpr std::string_view kCacheClearUnknownCache = R"(system_cache_clear argument 'cache_id' is unknown)";
inline constexpr std::string_view kCacheMoveUnknownArgument = R"(system_cache_relocate has an unknown argument)";
inline constexpr std::string_view kCacheMoveEmptyCache = R"(system_cache_relocate argument 'cache_id' must not be empty)";
inline constexpr std::string_view kCacheMoveUnknownCache = R"(system_cache_relocate argument 'cache_id' is unknown)";
inline constexpr std::string_view kCacheMoveEmptyDestination = R"(system_cache_relocate argument 'destination' must not be empty)";
inline constexpr std::string_view kCacheMoveMalformed = R"(system_cache_relocate argument 'destination' is malformed)";
inline constexpr std::string_view kCacheMoveTraversal = R"(system_cache_relocate argument 'destination' must not contain dot or parent traversal)";
inline constexpr std::string_view kCacheMoveRelative = R"(system_cache_relocate argument 'destination' must be absolute)";
inline constexpr std::string_view kCacheMoveRoot = R"(system_cache_relocate argument 'destination' cannot be a filesystem root)";

// App control.
inline constexpr std::string_view kUnknownAppTool = R"(unknown app-control tool '{}')";
inline constexpr std::string_view kArgumentUnknownValue = R"({} argument '{}' has unknown value '{}'; expected one of {})";
inline constexpr std::string_view kArgumentNotNumber = R"({} argument '{}' must be a number)";
inline constexpr std::string_view kArgumentNotFinite = R"({} argument '{}' must be finite)";
inline constexpr std::string_view kArgumentNotInteger = R"({} argument '{}' must be an integer)";
inline constexpr std::string_view kArgumentOutOfRange = R"({} argument '{}' must be between {} and {})";
inline constexpr std::string_view kArgumentNotWithAction = R"({} argument '{}' is not valid with {})";
inline constexpr std::string_view kLoopNegative = R"({} range times must be non-negative)";
inline constexpr std::string_view kLoopOrder = R"({} requires start_seconds to be less than end_seconds)";
inline constexpr std::string_view kClipEmpty = R"({} argument 'clip_id' must not be empty)";
inline constexpr std::string_view kClipInvalid = R"({} argument 'clip_id' must be a non-negative integer or non-empty string)";
inline constexpr std::string_view kZoomOutOfRange = R"({} argument 'value' must be between {} and {})";
inline constexpr std::string_view kSeekNegative = R"({} argument 'seconds' must be at least 0)";
inline constexpr std::string_view kThemeUnreadable = R"(theme was not changed because the settings file is malformed or unreadable)";
inline constexpr std::string_view kThemeUnsaved = R"(theme could not be saved; check that the settings directory is writable)";
inline constexpr std::string_view kGuardLaunchScreen = R"(timeline control is unavailable on the launch screen; open a project first)";
inline constexpr std::string_view kGuardDialog = R"(timeline control is blocked by an open dialog; close the dialog and retry)";
inline constexpr std::string_view kSeekInvalidRate = R"(cannot seek because the timeline frame rate is invalid)";
inline constexpr std::string_view kLoopInvalidRate = R"(cannot set a loop range because the timeline frame rate is invalid)";
inline constexpr std::string_view kLoopCollapsed = R"(loop range endpoints collapse to the same frame; choose a wider range)";
inline constexpr std::string_view kLoopPastEnd = R"(loop range ends at {}s, beyond the {}s sequence)";
inline constexpr std::string_view kLoopEnableWithoutRange = R"(cannot enable looping until a valid range is set)";
inline constexpr std::string_view kUnknownClip = R"(unknown timeline clip id '{}')";
inline constexpr std::string_view kClipLocked = R"(clip '{}' is on locked track '{}'; unlock the track first)";
inline constexpr std::string_view kWindowClosed = R"(the Velmora window is closed)";
inline constexpr std::string_view kWaitCancelled = R"(cancelled while waiting for the Velmora UI)";
inline constexpr std::string_view kWaitTimeout = R"(the Velmora UI did not respond within 2 seconds; it may be busy or closing)";
inline constexpr std::string_view kWaitChannelClosed = R"(the Velmora UI response channel closed before the action completed)";

// Project tools.
inline constexpr std::string_view kUnknownProjectTool = R"(unknown project tool)";
inline constexpr std::string_view kSaveNoArguments = R"(project_save does not accept arguments)";
inline constexpr std::string_view kListUnknownArgument = R"(project_list_drafts has an unknown argument)";
inline constexpr std::string_view kListLimit = R"(project_list_drafts argument 'limit' must be an integer from 1 through 100)";
inline constexpr std::string_view kOpenOnlyDraftId = R"(project_open requires only the 'draft_id' argument)";
inline constexpr std::string_view kOpenDraftIdNotString = R"(project_open argument 'draft_id' must be a string)";
inline constexpr std::string_view kOpenDraftIdLength = R"(project_open argument 'draft_id' must contain 3 through 49 characters)";
inline constexpr std::string_view kImportOnlyPath = R"(project_import_media requires only the 'path' argument)";
inline constexpr std::string_view kImportPathNotString = R"(project_import_media argument 'path' must be a string)";
inline constexpr std::string_view kImportPathLength = R"(project_import_media argument 'path' must contain 1 through 1024 characters)";
inline constexpr std::string_view kImportPathNul = R"(project_import_media argument 'path' must not contain NUL characters)";
inline constexpr std::string_view kImportPathRelative = R"(project_import_media argument 'path' must be absolute)";
inline constexpr std::string_view kImportPathDots = R"(project_import_media argument 'path' must not contain '.' or '..' components)";
inline constexpr std::string_view kImportMissing = R"(project_import_media failed: the requested media file does not exist)";
inline constexpr std::string_view kImportUnsafe = R"(project_import_media failed: the requested media file could not be safely inspected)";
inline constexpr std::string_view kImportLink = R"(project_import_media argument 'path' must not name a symbolic link or reparse point)";
inline constexpr std::string_view kImportNotRegular = R"(project_import_media argument 'path' must name a regular file)";
inline constexpr std::string_view kImportChangedDuringChecks = R"(project_import_media failed: the requested media file changed during safety checks; not started)";
inline constexpr std::string_view kImportPathNotUnicode = R"(project_import_media failed: the resolved media path cannot be safely represented)";
inline constexpr std::string_view kImportPathTooLong = R"(project_import_media failed: the resolved media path exceeds the safe length limit)";
inline constexpr std::string_view kImportNotValidated = R"(project_import_media request could not be validated)";
inline constexpr std::string_view kImportOutcomeUnknown = R"(project_import_media was dispatched, but the editor did not confirm its result; outcome unknown: media may have been imported)";
inline constexpr std::string_view kImportNotStarted = R"(project_import_media failed before the editor started it)";
inline constexpr std::string_view kImportCancelled = R"(project_import_media was cancelled before it started)";
inline constexpr std::string_view kImportFailed = R"(project_import_media failed: the media file could not be imported)";
inline constexpr std::string_view kOpenNotFound = R"(project_open failed: the requested app-owned draft does not exist)";
inline constexpr std::string_view kOpenUnsafe = R"(project_open failed: the requested app-owned draft could not be safely resolved)";
inline constexpr std::string_view kOpenNotCanonical = R"(project_open argument 'draft_id' must be a canonical app-owned draft ID)";
inline constexpr std::string_view kListCancelledBefore = R"(cancelled before project_list_drafts could run)";
inline constexpr std::string_view kListCancelledDuring = R"(cancelled while project_list_drafts was running)";
inline constexpr std::string_view kListUnreadable = R"(project_list_drafts failed: the draft store could not be read)";
inline constexpr std::string_view kListInvalidIdentity = R"(project_list_drafts failed: the draft store returned an invalid identity)";
inline constexpr std::string_view kSaveNoWorker = R"(project_save failed: the editor worker is unavailable)";
inline constexpr std::string_view kSaveCancelled = R"(project_save was cancelled before it started)";
inline constexpr std::string_view kSaveUnbound = R"(project_save failed: no app-owned draft is bound)";
inline constexpr std::string_view kSaveOutcomeUnknown = R"(project_save was dispatched, but the editor did not confirm its result; outcome unknown)";
inline constexpr std::string_view kSaveNotStarted = R"(project_save failed before the editor started it)";
inline constexpr std::string_view kSaveFailed = R"(project_save failed: the current draft could not be saved)";
inline constexpr std::string_view kSaveStillDirty = R"(project_save could not confirm a clean saved state)";
inline constexpr std::string_view kSaveNoDraft = R"(project_save could not confirm an app-owned draft identity after saving)";
inline constexpr std::string_view kOpenCancelled = R"(project_open was cancelled before it started)";
inline constexpr std::string_view kOpenNoWorker = R"(project_open failed: the editor worker is unavailable; not started)";
inline constexpr std::string_view kOpenOutcomeUnknown = R"(project_open was dispatched, but the editor did not confirm its result; outcome unknown: the project may have opened)";
inline constexpr std::string_view kOpenNotStarted = R"(project_open failed before the editor started it)";
inline constexpr std::string_view kOpenFailed = R"(project_open failed: the requested draft could not be opened)";
inline constexpr std::string_view kOpenNoDraft = R"(project_open opened a project, but could not confirm its app-owned draft identity; the current session was replaced)";
inline constexpr std::string_view kOpenOtherDraft = R"(project_open opened a project, but its draft identity did not match the request; the current session was replaced)";
inline constexpr std::string_view kImportChangedAfterApproval = R"(project_import_media failed: the media file changed after approval; not started)";
inline constexpr std::string_view kImportNoWorker = R"(project_import_media failed: the editor worker is unavailable; not started)";
inline constexpr std::string_view kImportUnverified = R"(project_import_media could not verify the acknowledged source file; media may have been imported)";
inline constexpr std::string_view kImportOtherSource = R"(project_import_media acknowledged a different source file; media may have been imported)";
inline constexpr std::string_view kImportZeroId = R"(project_import_media returned an invalid media identity; media may have been imported)";
inline constexpr std::string_view kImportNoFilename = R"(project_import_media could not produce a safe filename; media may have been imported)";
inline constexpr std::string_view kOutputTooLarge = R"({} failed: its response exceeded the output limit)";

// Media senses.
inline constexpr std::string_view kUnknownSense = R"(unknown media sense tool '{}'; expected one of: {}, {}, {}, {}, {})";
inline constexpr std::string_view kSenseArgumentsNotObject = R"(arguments for '{}' must be a JSON object)";
inline constexpr std::string_view kSenseArgumentsInvalid = R"(invalid arguments for '{}': {})";
inline constexpr std::string_view kTimeNotFinite = R"({} must be finite)";
inline constexpr std::string_view kTimeNegative = R"({} must be non-negative (got {}s))";
inline constexpr std::string_view kBoundsPixels = R"({} must be between {} and {} pixels (got {}))";
inline constexpr std::string_view kMapWindowTooLarge = R"(timeline-map start is too large for a one-second window)";
inline constexpr std::string_view kMapEndBeforeStart = R"(timeline-map end must be after start)";
inline constexpr std::string_view kMapEncode = R"(could not encode timeline map as PNG: {})";
inline constexpr std::string_view kMapLabel = R"(timeline map {}s-{}s)";
inline constexpr std::string_view kMapPlayhead = R"(playhead {}s)";
inline constexpr std::string_view kMapNoPlayhead = R"(no playhead requested)";
inline constexpr std::string_view kMapReport = R"(Timeline schematic '{}': {}s-{}s at {}px, {} lanes, {} clips, {}.)";
inline constexpr std::string_view kPreviewReport = R"(Composited project frame '{}' (bounded to {}x{}px).)";
inline constexpr std::string_view kSheetPageZero = R"(media-pool sheet page must be a positive integer)";
inline constexpr std::string_view kSheetTooManyPages = R"(media pool has too many pages to address)";
inline constexpr std::string_view kSheetPageOutOfRange = R"(media-pool sheet page {} is out of range; choose 1-{})";
inline constexpr std::string_view kSheetEncode = R"(could not encode media-pool sheet as PNG: {})";
inline constexpr std::string_view kSheetLabel = R"(media pool sheet page {} of {})";
inline constexpr std::string_view kSheetReport = R"(Media-pool contact sheet '{}': page {} of {}, showing {} of {} visual item(s); {} audio-only or nonvisual item(s) are listed but not pictured.)";
inline constexpr std::string_view kSheetPictured = "\nPictured visual media:";
inline constexpr std::string_view kSheetPicturedNone = "\nPictured visual media: none.";
inline constexpr std::string_view kSheetPicturedItem = R"(#{} {} ({}, {}x{}))";
inline constexpr std::string_view kSheetNotPictured = "\nNot pictured:";
inline constexpr std::string_view kSheetNotPicturedItem = R"(#{} {} ({}, {}))";
inline constexpr std::string_view kSheetUnavailable = "\nUnavailable placeholder tiles:";
inline constexpr std::string_view kUnknownDuration = R"(unknown duration)";
inline constexpr std::string_view kMediaIdZero = R"(media_id must be a positive integer)";
inline constexpr std::string_view kMediaUnknown = R"(unknown project media id {})";
inline constexpr std::string_view kMediaAudioOnly = R"(media #{} is audio-only; choose a video or still image)";
inline constexpr std::string_view kMediaNonvisual = R"(media #{} is nonvisual (reported {}x{}); choose a video or still image)";
inline constexpr std::string_view kAssetFrameReport = R"(Media #{} source frame '{}' (bounded to {}x{}px).)";
inline constexpr std::string_view kStripEndBeforeStart = R"(asset-strip end must be after start)";
inline constexpr std::string_view kStripCount = R"(asset-strip count must be between 1 and {} (got {}))";
inline constexpr std::string_view kStripStill = R"(, still image deduplicated)";
inline constexpr std::string_view kStripReport = R"(Rendered {} ordered source frame(s) for media #{} over {}s-{}s{}; labels: {}.)";

// Vision frames.
inline constexpr std::string_view kFrameSize = R"(vision frame width and height must be greater than zero (got {}x{}))";
inline constexpr std::string_view kRendererUnavailable = R"(vision renderer is unavailable: {})";
inline constexpr std::string_view kFrameTimeNotFinite = R"(frame time must be a finite number)";
inline constexpr std::string_view kFrameTimeNegative = R"(frame time must not be negative (got {}s))";
inline constexpr std::string_view kFrameRateInvalid = R"(frame rate must be positive (got {}/{}))";
inline constexpr std::string_view kProjectFrameRender = R"(could not render project frame at {}s: {})";
inline constexpr std::string_view kProjectFrameEncode = R"(could not encode project frame as PNG: {})";
inline constexpr std::string_view kFrameCaption = R"({} at {}s)";
inline constexpr std::string_view kAssetFrameSize = R"(asset frame width and height must be greater than zero)";
inline constexpr std::string_view kAssetInspect = R"(could not inspect asset {}: {})";
inline constexpr std::string_view kAssetNotVisual = R"(asset {} is {}; choose a video or still image)";
inline constexpr std::string_view kAssetSelect = R"(could not select a frame from asset {}: {})";
inline constexpr std::string_view kAssetPrepare = R"(could not prepare asset {} for rendering: {})";
inline constexpr std::string_view kAssetPrepareAudioOnly = R"(source is audio-only and has no visual frame)";
inline constexpr std::string_view kAssetPrepareNoPicture = R"(source has no visual frame (reported {}x{}))";
inline constexpr std::string_view kAssetPrepareRate = R"(source frame rate must be positive (got {}/{}))";
inline constexpr std::string_view kAssetPrepareNoFrames = R"(visual source has no frames to render)";
inline constexpr std::string_view kScratchClip = R"(could not build vision scratch clip: {})";
inline constexpr std::string_view kAssetRender = R"(could not render asset {} at {}s: {})";
inline constexpr std::string_view kAssetEncode = R"(could not encode asset frame as PNG: {})";
inline constexpr std::string_view kSheetTooManyItems = R"(media-pool sheet accepts at most {} visual items)";
inline constexpr std::string_view kSheetTitle = R"(MEDIA POOL  PAGE {}/{})";
inline constexpr std::string_view kSheetEmpty = R"(NO VISUAL MEDIA ON THIS PAGE)";
inline constexpr std::string_view kSheetTileUnavailable = R"(UNAVAILABLE)";
inline constexpr std::string_view kMalformedFrame = R"(renderer returned a malformed RGBA image)";

// Timeline map.
inline constexpr std::string_view kMapStartInvalid = R"(timeline-map start must be finite and non-negative)";
inline constexpr std::string_view kMapPlayheadInvalid = R"(timeline-map playhead must be finite)";
inline constexpr std::string_view kMapEndInvalid = R"(timeline-map end must be finite)";
inline constexpr std::string_view kMapRows = R"(too many timeline-map rows)";
inline constexpr std::string_view kMapHeightOverflow = R"(timeline-map height overflow)";
inline constexpr std::string_view kMapHeightBound = R"(timeline-map height exceeds its bound)";
inline constexpr std::string_view kMapTitle = R"(TIMELINE MAP)";
inline constexpr std::string_view kMapColumnTitle = R"(TRACK / KIND / RAW ID)";
inline constexpr std::string_view kMapNoTracks = R"(NO TRACKS)";
inline constexpr std::string_view kMapEmptyTimeline = R"(EMPTY TIMELINE)";
inline constexpr std::string_view kMapMissingMedia = R"(MISSING MEDIA)";

// Drafts.

// Plan replay.
inline constexpr std::string_view kAppliedOneStep = R"(Applied {} edit{} as one undo step.)";
inline constexpr std::string_view kAppliedSteps = R"(Applied {} edits in {} undo steps.)";
inline constexpr std::string_view kApplyFailed = R"(Could not apply the plan: {}.)";

// Transcript.
inline constexpr std::string_view kSnapshotSchedule = R"(failed to schedule agent transcript snapshot: {})";
inline constexpr std::string_view kSnapshotTimeout = R"(agent transcript snapshot timed out: {})";
inline constexpr std::string_view kRestoreFailedRow = R"(The previous agent conversation could not be restored.)";
inline constexpr std::string_view kUnsupportedImage = R"(unsupported transcript image type '{}')";
inline constexpr std::string_view kImageBound = R"(transcript image dimensions {}x{} exceed the display bound)";
inline constexpr std::string_view kImageMalformed = R"(transcript image has a malformed RGBA buffer)";
inline constexpr std::string_view kImageRowFailed = R"(Could not display image '{}': {})";
inline constexpr std::string_view kImageDefaultCaption = R"(Agent image)";
inline constexpr std::string_view kNewChat = R"(New chat)";

// Chat files.
inline constexpr std::string_view kChatsNoParent = R"(cannot locate agent chats for project path '{}': no parent directory)";
inline constexpr std::string_view kSessionNoParent = R"(cannot locate agent session for project path '{}': no parent directory)";
inline constexpr std::string_view kInvalidChatId = R"(invalid agent chat id '{}')";
inline constexpr std::string_view kNoFreeChatId = R"(could not allocate a unique agent chat id)";
inline constexpr std::string_view kCreateChatDir = R"(failed to create agent chat directory '{}': {})";
inline constexpr std::string_view kMigrate = R"(failed to migrate agent session '{}' to '{}': {})";
inline constexpr std::string_view kListChats = R"(failed to list agent chats '{}': {})";
inline constexpr std::string_view kReadChatEntry = R"(failed to read an agent chat entry in '{}': {})";
inline constexpr std::string_view kOpenSession = R"(failed to open agent session '{}': {})";
inline constexpr std::string_view kInspectSession = R"(failed to inspect agent session '{}': {})";
inline constexpr std::string_view kSessionTooLarge = R"(agent session '{}' is too large ({} bytes; maximum is {} bytes))";
inline constexpr std::string_view kReadSession = R"(failed to read agent session '{}': {})";
inline constexpr std::string_view kParseSession = R"(failed to parse agent session '{}': {})";
inline constexpr std::string_view kSessionVersion = R"(unsupported agent session version {} in '{}'; expected {})";
inline constexpr std::string_view kSessionNoDir = R"(agent session path '{}' has no parent directory)";
inline constexpr std::string_view kCreateSessionDir = R"(failed to create agent session directory '{}': {})";
inline constexpr std::string_view kSessionProjectGone = R"(the project folder '{}' no longer exists; the chat was not saved)";
inline constexpr std::string_view kSaveTooLarge = R"(agent session is too large to save ({} bytes; maximum is {} bytes))";
inline constexpr std::string_view kReplaceSession = R"(failed to replace agent session '{}': {})";
inline constexpr std::string_view kUnreadableChat = "Unreadable chat";

}  // namespace velmora::agent::texts
