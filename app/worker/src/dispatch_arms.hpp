#pragma once
// The dispatcher's arms that do more than call one handler: the inline arms, the reply wrappers
// (claim first; a request its sender abandoned is dropped without trace) and the session arms.

#include "worker_state.hpp"

namespace velmora::worker {

// Live previews met inside another drain: applied, then the frame at their tick is shown.
void arm_preview_generator_drag(WorkerState& s, const cmd::PreviewGeneratorDrag& c);
void arm_look_override(WorkerState& s, const cmd::LookOverride& c);
void arm_generator_override(WorkerState& s, const cmd::GeneratorOverride& c);
void arm_clear_override(WorkerState& s, const cmd::ClearOverride& c);
void arm_begin_gesture(WorkerState& s, const cmd::BeginTransformGesture& c);
void arm_end_gesture(WorkerState& s);
void arm_refresh_frame(WorkerState& s, std::int64_t tick);
void arm_set_transform(WorkerState& s, const cmd::SetTransform& c);
void arm_fit_fill(WorkerState& s, const cmd::FitFill& c);

// Worker-wide settings and the clipboard.
void arm_copy_clips(WorkerState& s, const cmd::CopyClips& c);
void arm_paste_clips(WorkerState& s, const cmd::PasteClips& c);
void arm_toggle_magnet(WorkerState& s, bool enabled);
void arm_toggle_linkage(WorkerState& s, bool enabled);
void arm_proxy_ready(WorkerState& s, const cmd::ProxyReady& c);

// Sessions: a bound project with unsaved changes is saved first, and stays open when it cannot.
SessionOutcome run_new_session(WorkerState& s, bool post_messages);
SessionOutcome run_open_project(WorkerState& s, const std::filesystem::path& path, bool post_messages);
SessionOutcome run_apply_template(WorkerState& s, const TemplateRequest& request, bool post_messages);

// Requests with replies.
void arm_import_with_reply(WorkerState& s, cmd::ImportMediaWithReply& c);
void arm_save_with_reply(WorkerState& s, cmd::SaveProjectWithReply& c);
void arm_open_with_reply(WorkerState& s, cmd::OpenProjectWithReply& c);
void arm_relink_with_reply(WorkerState& s, cmd::RelinkMediaWithReply& c);
void arm_relink_folder(WorkerState& s, const cmd::RelinkFolder& c);
void arm_relink_folder_with_reply(WorkerState& s, cmd::RelinkFolderWithReply& c);
void arm_new_session_with_reply(WorkerState& s, cmd::NewSessionWithReply& c);
void arm_template_with_reply(WorkerState& s, cmd::ApplyTemplateWithReply& c);
void arm_frame_cache_stats(WorkerState& s, cmd::FrameCacheStats& c);
void arm_clear_frame_cache(WorkerState& s, cmd::ClearFrameCache& c);
void arm_project_maintenance(WorkerState& s, cmd::ProjectMaintenance& c);
void arm_snapshot(WorkerState& s, cmd::SnapshotProject& c);
void arm_agent_plan(WorkerState& s, cmd::ApplyAgentPlan& c);

}  // namespace velmora::worker
