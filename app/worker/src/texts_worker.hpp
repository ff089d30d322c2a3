#pragma once
// Fixed texts of the worker's own machinery: the loop, publication, preview frames, the quality
// tier, export, proxies and the assistant's plan replay.

#include <string_view>

namespace velmora::worker::texts {

inline constexpr std::string_view kTargetLoop = R"(velmora_worker::worker_loop)";
inline constexpr std::string_view kTargetDispatch = R"(velmora_worker::dispatch)";
inline constexpr std::string_view kTargetPublish = R"(velmora_worker::publish)";
inline constexpr std::string_view kTargetRender = R"(velmora_worker::render)";
inline constexpr std::string_view kTargetFrameFit = R"(velmora_worker::frame_fit)";
inline constexpr std::string_view kTargetExport = R"(velmora_worker::export)";
inline constexpr std::string_view kTargetProxy = R"(velmora_worker::proxy)";
inline constexpr std::string_view kTargetAgentBridge = R"(velmora_worker::agent_bridge)";

// Loop.
inline constexpr std::string_view kWorkerExited = R"(preview worker exited: {})";
inline constexpr std::string_view kDisconnected = R"(sending on a disconnected channel)";
inline constexpr std::string_view kWorkerReady = R"(preview worker ready (empty project))";
inline constexpr std::string_view kWorkerFailedToStart = R"(preview worker failed to start)";
inline constexpr std::string_view kClosingSave = R"(saved the project before the preview worker ended)";
inline constexpr std::string_view kClosingSaveFailed = R"(closing save failed: {})";

// Publication.
inline constexpr std::string_view kPublishProjectionFailed = R"(failed to publish project projection to UI: {})";
inline constexpr std::string_view kSessionEpochFailed = R"(failed to bump session epoch: {})";
inline constexpr std::string_view kSessionErrorFailed = R"(failed to publish session error: {})";
inline constexpr std::string_view kKeyframeEpochFailed = R"(failed to bump keyframe commit epoch: {})";
inline constexpr std::string_view kNoPoster = R"(the UI event loop is not running)";

// Frames.
inline constexpr std::string_view kPreviewFrameFailed = R"(preview frame failed: {})";
inline constexpr std::string_view kSlowPreviewRender = R"(slow preview render: {} ms)";
inline constexpr std::string_view kPreviewRender = R"(preview render: {} ms)";
inline constexpr std::string_view kDeliverFrameFailed = R"(failed to deliver preview frame to UI: {})";
inline constexpr std::string_view kDeliverGestureFailed = R"(failed to deliver gesture frames to UI: {})";
inline constexpr std::string_view kClearSpriteFailed = R"(failed to clear gesture sprite mode on UI: {})";
inline constexpr std::string_view kBeginGestureUnparsable = R"(begin transform gesture ignored: unparsable clip id)";
inline constexpr std::string_view kGestureUnavailable = R"(gesture sprite unavailable; using override path)";
inline constexpr std::string_view kGestureFailed = R"(gesture frame render failed: {})";

// Quality tier.
inline constexpr std::string_view kTierFloored = R"(preview quality floored by a very slow composite)";
inline constexpr std::string_view kTierDown = R"(preview quality tier down)";
inline constexpr std::string_view kTierUp = R"(preview quality tier up)";

// Export.
inline constexpr std::string_view kExportRefused = R"(export refused: a job is already running)";
inline constexpr std::string_view kExportOverMediaLog = R"(export refused: the destination is a media file of the project)";
inline constexpr std::string_view kExportOverMedia =
    R"(Export refused: {} is one of this project's media files. Choose another file to export to.)";
inline constexpr std::string_view kExportCancelRequested = R"(export cancel requested)";
inline constexpr std::string_view kExportSpawnFailed = R"(failed to spawn export thread: {})";
inline constexpr std::string_view kExportFailedToStart = R"(Export failed to start: {})";
inline constexpr std::string_view kExportJobStarted = R"(export job started)";
inline constexpr std::string_view kExportJobFinished = R"(export job finished)";
inline constexpr std::string_view kExportJobCancelled = R"(export job cancelled)";
inline constexpr std::string_view kExportJobFailed = R"(export job failed: {})";
inline constexpr std::string_view kExportSaved = R"(Saved {}×{}, {} frames to {})";
inline constexpr std::string_view kExportCancelled = R"(Export cancelled)";
inline constexpr std::string_view kExportFailed = R"(Export failed: {})";
inline constexpr std::string_view kExportStateFailed = R"(failed to publish export state to UI: {})";
inline constexpr std::string_view kExportThreadName = R"(velmora-export)";

// Proxies.
inline constexpr std::string_view kProxyLeftPool = R"(proxy ignored: media left the pool while it generated)";
inline constexpr std::string_view kProxyRelinked = R"(proxy ignored: media was relinked while it generated)";
inline constexpr std::string_view kProxyBound = R"(preview proxy bound)";

// Plan replay.
inline constexpr std::string_view kPlanApplied = R"(agent plan applied)";
inline constexpr std::string_view kPlanUnexpectedOutcome = R"(unexpected engine outcome {})";
inline constexpr std::string_view kPlanFailure = R"({}: {} — {})";
inline constexpr std::string_view kPlanStepPosition = R"(step {}/{})";
inline constexpr std::string_view kPlanPhasePosition = R"(phase {}/{} {})";
inline constexpr std::string_view kPlanNothingApplied = R"(nothing was applied)";
inline constexpr std::string_view kPlanPhaseOneStays = R"(phase 1 of {} was applied and stays undoable)";
inline constexpr std::string_view kPlanPhasesStay = R"(phases 1–{} of {} were applied and stay undoable)";

}  // namespace velmora::worker::texts
