#pragma once
// Fixed texts of the request calls (handle) and the claim protocol's outcomes.

#include <string_view>

namespace velmora::worker::texts {

inline constexpr std::string_view kTargetHandle = R"(velmora_worker::handle)";

inline constexpr std::string_view kSpeedCurveUnknownPreset = R"(set-speed-curve ignored: unknown preset)";
inline constexpr std::string_view kSpeedCurvePointNegative = R"(set-speed-curve-point ignored: negative index)";

// Operation words of the waiting calls.
inline constexpr std::string_view kOpImportMedia = R"(import media)";
inline constexpr std::string_view kOpOpenProject = R"(open project)";
inline constexpr std::string_view kOpSaveProject = R"(save project)";
inline constexpr std::string_view kOpStats = R"(stats)";
inline constexpr std::string_view kOpClear = R"(clear)";

// 30-second form.
inline constexpr std::string_view kCancelledBeforeClaim = R"({} request cancelled before worker claim; not started)";
inline constexpr std::string_view kWorkerNotRunning = R"({} request failed: preview worker is not running; not started)";
inline constexpr std::string_view kStoppedBeforeReplying = R"({} request failed: preview worker stopped before replying; {})";
inline constexpr std::string_view kStateNotStarted = R"(not started)";
inline constexpr std::string_view kStateUnknownAfterClaim = R"(outcome unknown after worker claim)";
inline constexpr std::string_view kTimedOut = R"({} request timed out {} after {} ms)";
inline constexpr std::string_view kTimedOutBeforeClaim = R"(before worker claim; not started)";
inline constexpr std::string_view kTimedOutAfterClaim = R"(after worker claim; outcome unknown)";

// Frame-cache form.
inline constexpr std::string_view kCacheCancelled = R"(preview cache {} request was cancelled)";
inline constexpr std::string_view kCacheNotRunning = R"(preview cache {} request failed: preview worker is not running)";
inline constexpr std::string_view kCacheStopped = R"(preview cache {} request failed: preview worker stopped before replying)";
inline constexpr std::string_view kCacheTimedOut = R"(preview cache {} request timed out {} after {} ms)";
inline constexpr std::string_view kCacheStillQueued = R"(while still queued)";
inline constexpr std::string_view kCacheAfterStart = R"(after the worker started it)";

// Maintenance.
inline constexpr std::string_view kMaintenanceCancelled = R"(project maintenance request was cancelled before worker claim)";
inline constexpr std::string_view kMaintenanceNotRunning = R"(project maintenance request failed: preview worker is not running)";
inline constexpr std::string_view kMaintenanceStopped =
    R"(project maintenance request failed: preview worker stopped before replying)";
inline constexpr std::string_view kMaintenanceRefused = R"(project maintenance request was refused by preview worker)";
inline constexpr std::string_view kMaintenanceTimedOut = R"(project maintenance request timed out {} after {} ms)";
inline constexpr std::string_view kMaintenanceAfterClaim = R"(after worker claim)";

}  // namespace velmora::worker::texts
