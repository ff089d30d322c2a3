// Arms of the dispatcher that answer a requester, and the session changes they share with the
// plain commands.

#include "agent_bridge.hpp"
#include "dispatch_arms.hpp"
#include "handlers_project.hpp"
#include "handlers_timeline.hpp"
#include "proxy.hpp"
#include "publish.hpp"

namespace velmora::worker {

namespace {

SessionOutcome run_session_change(WorkerState& s, bool post_messages, const std::function<SessionOutcome()>& change) {
  if (auto kept = save_before_switch(s.engine, s.ctx)) {
    return finish_session_change(SessionOutcome(std::move(*kept)), s.engine, s.ctx, post_messages);
  }
  return finish_session_change(change(), s.engine, s.ctx, post_messages);
}

}  // namespace

SessionOutcome run_new_session(WorkerState& s, bool post_messages) {
  return run_session_change(s, post_messages, [&] { return SessionOutcome(new_session(s.engine)); });
}

SessionOutcome run_open_project(WorkerState& s, const std::filesystem::path& path, bool post_messages) {
  return run_session_change(s, post_messages, [&] { return open_project(s.engine, path); });
}

SessionOutcome run_apply_template(WorkerState& s, const TemplateRequest& request, bool post_messages) {
  return run_session_change(s, post_messages, [&] { return apply_template(s.engine, request, s.ctx); });
}

void arm_import_with_reply(WorkerState& s, cmd::ImportMediaWithReply& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(import_media_into_pool(s.engine, c.path, &s.ctx));
}

void arm_save_with_reply(WorkerState& s, cmd::SaveProjectWithReply& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(save_project(s.engine, c.path, s.ctx, true));
}

void arm_open_with_reply(WorkerState& s, cmd::OpenProjectWithReply& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(run_open_project(s, c.path, false));
}

void arm_relink_with_reply(WorkerState& s, cmd::RelinkMediaWithReply& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(relink_media(s.engine, c.media, c.path, s.ctx, true));
}

void arm_relink_folder(WorkerState& s, const cmd::RelinkFolder& c) {
  auto relinked = relink_folder(s.engine, c.folder, s.probe.get(), s.ctx, true);
  if (!relinked) publish_session_error(s.ctx, relinked.error());
}

void arm_relink_folder_with_reply(WorkerState& s, cmd::RelinkFolderWithReply& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(relink_folder(s.engine, c.folder, s.probe.get(), s.ctx, true));
}

void arm_new_session_with_reply(WorkerState& s, cmd::NewSessionWithReply& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(run_new_session(s, false));
}

void arm_template_with_reply(WorkerState& s, cmd::ApplyTemplateWithReply& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(run_apply_template(s, c.request, false));
}

void arm_frame_cache_stats(WorkerState& s, cmd::FrameCacheStats& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(s.cache.stats());
}

void arm_clear_frame_cache(WorkerState& s, cmd::ClearFrameCache& c) {
  if (!c.claim.claim()) return;
  (void)c.reply.try_send(s.cache.clear());
}

void arm_project_maintenance(WorkerState& s, cmd::ProjectMaintenance& c) {
  if (!c.claim.claim()) return;
  if (!c.reply.try_send(std::optional<models::Project>(s.engine.project()))) return;
  // Parked until the lease holder releases: no command is handled meanwhile.
  const std::optional<bool> release = c.release.recv();
  if (release.value_or(false)) {
    preview_project_maintenance(s.engine, s.cache, s.ctx);
    ++s.media_epoch;
  }
}

void arm_snapshot(WorkerState& s, cmd::SnapshotProject& c) { (void)c.reply.try_send(s.engine.project()); }

void arm_agent_plan(WorkerState& s, cmd::ApplyAgentPlan& c) {
  (void)c.reply.try_send(agent_bridge_apply_plan(s.engine, c.plan, s.ctx));
}

}  // namespace velmora::worker
