// The request calls other threads make to the preview worker.

#include "velmora/worker/request.hpp"

#include <chrono>
#include <utility>

#include "request_wait.hpp"
#include "texts_request.hpp"
#include "velmora/core/log.hpp"
#include "velmora/models/retime.hpp"
#include "text_util.hpp"

namespace velmora::worker {

namespace {

constexpr std::chrono::milliseconds kProjectLimit{kProjectRequestLimitMs};
constexpr std::chrono::milliseconds kCacheLimit{kCacheRequestLimitMs};

}  // namespace

void preview_send_import_media(const CommandSender& sender, std::filesystem::path path) {
  (void)sender.send(PreviewCommand{cmd::ImportMedia{std::move(path)}});
}

void preview_send_speed_curve(const CommandSender& sender, std::string clip, std::string_view preset) {
  const std::string name = trim_white_space(preset);
  std::optional<models::Param<float>> curve;
  if (!name.empty() && name != "none" && name != "normal") {
    auto keyframes = models::speed_curve_preset_by_id(name);
    if (!keyframes) {
      core::log_warn(texts::kTargetHandle, texts::kSpeedCurveUnknownPreset, {{"preset", name}});
      return;
    }
    curve = models::Param<float>::keyframed({keyframes->begin(), keyframes->end()});
  }
  (void)sender.send(PreviewCommand{cmd::SetSpeedCurve{std::move(clip), std::move(curve)}});
}

void preview_send_speed_curve_point(const CommandSender& sender, std::string clip, std::int32_t index, float value) {
  if (index < 0) {
    core::log_warn(texts::kTargetHandle, texts::kSpeedCurvePointNegative, {{"index", index}});
    return;
  }
  (void)sender.send(PreviewCommand{cmd::SetSpeedCurvePoint{std::move(clip), static_cast<std::uint64_t>(index), value}});
}

std::optional<models::Project> preview_request_project_snapshot(const CommandSender& sender) {
  auto [tx, rx] = core::reply_channel<models::Project>();
  if (!sender.send(PreviewCommand{cmd::SnapshotProject{std::move(tx)}})) return std::nullopt;
  return rx.recv();
}

std::optional<PlanResult> preview_request_apply_agent_plan(const CommandSender& sender, AgentPlan plan) {
  auto [tx, rx] = core::reply_channel<PlanResult>();
  if (!sender.send(PreviewCommand{cmd::ApplyAgentPlan{std::move(plan), std::move(tx)}})) return std::nullopt;
  return rx.recv();
}

core::Result<ImportedMedia, std::string> preview_request_import_media(const CommandSender& sender,
                                                                      std::filesystem::path path,
                                                                      const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(core::fill(texts::kCancelledBeforeClaim, {texts::kOpImportMedia}));
  auto [tx, rx] = core::reply_channel<ImportResult>();
  RequestClaim claim;
  auto reply = wait_project_request(sender, PreviewCommand{cmd::ImportMediaWithReply{std::move(path), std::move(tx), claim}},
                                    rx, claim, texts::kOpImportMedia, cancel, kProjectLimit);
  if (!reply) return core::err(std::move(reply).error());
  return std::move(reply).value();
}

core::Result<ProjectSessionSummary, std::string> preview_request_open_project(const CommandSender& sender,
                                                                             std::filesystem::path path,
                                                                             const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(core::fill(texts::kCancelledBeforeClaim, {texts::kOpOpenProject}));
  auto [tx, rx] = core::reply_channel<SessionOutcome>();
  RequestClaim claim;
  auto reply = wait_project_request(sender, PreviewCommand{cmd::OpenProjectWithReply{std::move(path), std::move(tx), claim}},
                                    rx, claim, texts::kOpOpenProject, cancel, kProjectLimit);
  if (!reply) return core::err(std::move(reply).error());
  if (auto* failure = std::get_if<SessionFailure>(&reply.value())) return core::err(std::move(failure->user_message));
  return std::get<ProjectSessionSummary>(std::move(reply).value());
}

core::Result<std::filesystem::path, std::string> preview_request_save_project(
    const CommandSender& sender, std::optional<std::filesystem::path> path, const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(core::fill(texts::kCancelledBeforeClaim, {texts::kOpSaveProject}));
  auto [tx, rx] = core::reply_channel<SaveResult>();
  RequestClaim claim;
  auto reply = wait_project_request(sender, PreviewCommand{cmd::SaveProjectWithReply{std::move(path), std::move(tx), claim}},
                                    rx, claim, texts::kOpSaveProject, cancel, kProjectLimit);
  if (!reply) return core::err(std::move(reply).error());
  return std::move(reply).value();
}

core::Result<FrameCacheCounts, std::string> preview_request_frame_cache_stats(const CommandSender& sender,
                                                                             const core::CancelToken& cancel) {
  auto [tx, rx] = core::reply_channel<FrameCacheCounts>();
  RequestClaim claim;
  return wait_cache_request(sender, PreviewCommand{cmd::FrameCacheStats{std::move(tx), claim}}, rx, claim,
                            texts::kOpStats, cancel, kCacheLimit);
}

core::Result<FrameCacheCounts, std::string> preview_request_frame_cache_clear(const CommandSender& sender,
                                                                             const core::CancelToken& cancel) {
  auto [tx, rx] = core::reply_channel<FrameCacheCounts>();
  RequestClaim claim;
  return wait_cache_request(sender, PreviewCommand{cmd::ClearFrameCache{std::move(tx), claim}}, rx, claim,
                            texts::kOpClear, cancel, kCacheLimit);
}

core::Result<ProjectMaintenanceLease, std::string> preview_request_project_maintenance(const CommandSender& sender,
                                                                                      const core::CancelToken& cancel) {
  return wait_maintenance_request(sender, cancel, kCacheLimit);
}

core::Result<ProjectMaintenanceLease, std::string> wait_maintenance_request(const CommandSender& sender,
                                                                           const core::CancelToken& cancel,
                                                                           std::chrono::milliseconds limit) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kMaintenanceCancelled));
  auto [reply_tx, rx] = core::reply_channel<std::optional<models::Project>>();
  auto [release_tx, release_rx] = core::reply_channel<bool>();
  RequestClaim claim;
  if (!sender.send(PreviewCommand{cmd::ProjectMaintenance{std::move(reply_tx), std::move(release_rx), claim}})) {
    (void)claim.abandon();
    return core::err(std::string(texts::kMaintenanceNotRunning));
  }
  // Every error return drops release_tx, which lets a worker that already claimed go on.
  auto answer = [&](Poll<std::optional<models::Project>>& p) -> core::Result<ProjectMaintenanceLease, std::string> {
    if (p.closed) return core::err(std::string(texts::kMaintenanceStopped));
    if (!*p.reply) return core::err(std::string(texts::kMaintenanceRefused));
    return ProjectMaintenanceLease{std::move(release_tx), std::move(**p.reply), false};
  };
  const auto start = Clock::now();
  for (;;) {
    auto p = poll_reply(rx, std::nullopt);
    if (p.reply || p.closed) return answer(p);
    if (cancel.is_cancelled() && claim.abandon()) return core::err(std::string(texts::kMaintenanceCancelled));
    if (Clock::now() - start >= limit) break;
    p = poll_reply(rx, next_poll(start, limit));
    if (p.reply || p.closed) return answer(p);
  }
  auto last = poll_reply(rx, std::nullopt);
  if (last.reply || last.closed) return answer(last);
  const bool queued = claim.abandon();
  return core::err(core::fill(texts::kMaintenanceTimedOut,
                        {queued ? texts::kCacheStillQueued : texts::kMaintenanceAfterClaim, std::to_string(limit.count())}));
}

}  // namespace velmora::worker
