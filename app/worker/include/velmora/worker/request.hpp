#pragma once
// The calls other threads make to the preview worker. Fire-and-forget sends drop the command
// when the worker is gone. Waiting calls block the calling thread; those with a time limit poll
// the caller's cancel token every 25 ms while the request is still queued, and report every
// outcome as a text that says whether the work may have happened:
//
//   "{op} request cancelled before worker claim; not started"
//   "{op} request timed out after worker claim; outcome unknown after 30000 ms"   (and others)
//
// A request the worker has claimed is never cancelled: the call keeps waiting for its answer.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/core/cancel.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/models/project.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/reply.hpp"

namespace velmora::worker {

inline constexpr std::int64_t kProjectRequestLimitMs = 30000;  // import, open, save
inline constexpr std::int64_t kCacheRequestLimitMs = 5000;     // frame cache, maintenance
inline constexpr std::int64_t kRequestPollMs = 25;

// --- fire and forget ---
void preview_send_import_media(const CommandSender& sender, std::filesystem::path path);
// "", "none" or "normal" (after trimming) clear the ramp; another name must be a speed-ramp
// preset, else WARN "set-speed-curve ignored: unknown preset" and nothing is sent.
void preview_send_speed_curve(const CommandSender& sender, std::string clip, std::string_view preset);
// A negative index logs WARN "set-speed-curve-point ignored: negative index" and sends nothing.
void preview_send_speed_curve_point(const CommandSender& sender, std::string clip, std::int32_t index, float value);

// --- blocking, no limit: nothing when the worker is gone ---
std::optional<models::Project> preview_request_project_snapshot(const CommandSender& sender);
std::optional<PlanResult> preview_request_apply_agent_plan(const CommandSender& sender, AgentPlan plan);

// --- blocking with a claim, 30 s ---
core::Result<ImportedMedia, std::string> preview_request_import_media(const CommandSender& sender,
                                                                      std::filesystem::path path,
                                                                      const core::CancelToken& cancel);
// A session failure comes back as its user message.
core::Result<ProjectSessionSummary, std::string> preview_request_open_project(const CommandSender& sender,
                                                                             std::filesystem::path path,
                                                                             const core::CancelToken& cancel);
core::Result<std::filesystem::path, std::string> preview_request_save_project(
    const CommandSender& sender, std::optional<std::filesystem::path> path, const core::CancelToken& cancel);

// --- blocking with a claim, 5 s ---
core::Result<FrameCacheCounts, std::string> preview_request_frame_cache_stats(const CommandSender& sender,
                                                                             const core::CancelToken& cancel);
core::Result<FrameCacheCounts, std::string> preview_request_frame_cache_clear(const CommandSender& sender,
                                                                             const core::CancelToken& cancel);

// A granted lease parks the worker until `release` sends whether media files changed (true asks
// for its media refresh) or the lease is dropped (no refresh).
struct ProjectMaintenanceLease {
  core::Sender<bool> release;
  models::Project project;  // the worker's copy, taken when it granted the lease
  bool media_changed = false;
};
core::Result<ProjectMaintenanceLease, std::string> preview_request_project_maintenance(const CommandSender& sender,
                                                                                      const core::CancelToken& cancel);

}  // namespace velmora::worker
