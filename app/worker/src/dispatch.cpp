// The dispatcher: one arm per preview command. Plain edits go straight to their handler with the
// parts of the worker state it needs; the rest is in dispatch_arms.hpp. Whether a frame is
// rendered afterwards is the loop's decision, from what the command changed.

#include "agent_bridge.hpp"
#include "dispatch_arms.hpp"
#include "export_job.hpp"
#include "handlers_edit.hpp"
#include "handlers_overrides.hpp"
#include "handlers_project.hpp"
#include "handlers_timeline.hpp"
#include "publish.hpp"
#include "worker_state.hpp"

namespace velmora::worker {

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

void preview_dispatch_command(WorkerState& s, PreviewCommand command) {
  engine::Engine& e = s.engine;
  const PublishContext& ctx = s.ctx;
  std::visit(
      Overloaded{
          // Frames, panel size, live previews and gestures.
          [&](cmd::RenderFrame&) {},  // the loop answers frame requests itself
          [&](cmd::SetViewportSize& c) { (void)set_preview_viewport_size(s.fit, c.width, c.height); },
          [&](cmd::PreviewGeneratorDrag& c) { arm_preview_generator_drag(s, c); },
          [&](cmd::LookOverride& c) { arm_look_override(s, c); },
          [&](cmd::TransformOverride& c) { preview_apply_transform_override(e, c.clip, c.transform); },
          [&](cmd::GeneratorOverride& c) { arm_generator_override(s, c); },
          [&](cmd::ClearOverride& c) { arm_clear_override(s, c); },
          [&](cmd::BeginTransformGesture& c) { arm_begin_gesture(s, c); },
          [&](cmd::EndTransformGesture&) { arm_end_gesture(s); },
          [&](cmd::RefreshFrame& c) { arm_refresh_frame(s, c.tick); },
          [&](cmd::SetTransform& c) { arm_set_transform(s, c); },
          [&](cmd::FitFill& c) { arm_fit_fill(s, c); },
          // Imports, drops and arrangement.
          [&](cmd::ImportMedia& c) { (void)import_media_into_pool(e, c.path, &ctx); },
          [&](cmd::ImportMediaWithReply& c) { arm_import_with_reply(s, c); },
          [&](cmd::DropImportFiles& c) { drop_import_files(e, ctx, c, s.magnet); },
          [&](cmd::ProxyReady& c) { arm_proxy_ready(s, c); },
          [&](cmd::DropLibraryMedia& c) { drop_library_media(e, ctx, c); },
          [&](cmd::DropGenerated& c) { drop_generated_item(e, ctx, c); },
          [&](cmd::MoveClip& c) { preview_move_clip(e, ctx, c, s.magnet); },
          [&](cmd::MoveClipGroup& c) { preview_move_clip_group(e, ctx, c); },
          [&](cmd::TrimClip& c) { preview_trim_clip(e, ctx, c, s.linkage, s.magnet); },
          [&](cmd::DeleteClips& c) { preview_delete_clips(e, ctx, c.clips, false, s.magnet); },
          [&](cmd::RippleDeleteClips& c) { preview_delete_clips(e, ctx, c.clips, true, s.magnet); },
          [&](cmd::ReverseClip& c) { preview_reverse_clip(e, ctx, c, s.linkage); },
          [&](cmd::ExtractAudio& c) { preview_extract_audio(e, ctx, c); },
          [&](cmd::SetGenerator& c) { preview_set_generator(e, ctx, c); },
          [&](cmd::CommitGeneratorDrag& c) {
            if (auto content = generator_drag_content(e.project(), c.clip, c.width, c.height)) {
              preview_set_generator(e, ctx, cmd::SetGenerator{c.clip, std::move(*content)});
            }
          },
          [&](cmd::SplitClip& c) { preview_split_clip(e, ctx, c, s.linkage); },
          [&](cmd::UnlinkClips& c) { preview_unlink_clips(e, ctx, c); },
          [&](cmd::CopyClips& c) { arm_copy_clips(s, c); },
          [&](cmd::PasteClips& c) { arm_paste_clips(s, c); },
          [&](cmd::DuplicateClip& c) { clipboard_duplicate(e, ctx, c.clips, s.magnet); },
          [&](cmd::ToggleMainTrackMagnet& c) { arm_toggle_magnet(s, c.enabled); },
          [&](cmd::ToggleLinkage& c) { arm_toggle_linkage(s, c.enabled); },
          [&](cmd::SetTrackFlag& c) { preview_set_track_flag(e, ctx, c); },
          [&](cmd::RemoveTrack& c) { handle_remove_track(e, ctx, c); },
          [&](cmd::MoveTrack& c) { handle_move_track(e, ctx, c); },
          [&](cmd::SetTrackName& c) { handle_set_track_name(e, ctx, c); },
          [&](cmd::AddMarker& c) { handle_add_marker(e, ctx, c, e.project().timeline.frame_rate); },
          [&](cmd::RemoveMarker& c) { handle_remove_marker(e, ctx, c); },
          [&](cmd::SetMarker& c) { handle_set_marker(e, ctx, c, e.project().timeline.frame_rate); },
          [&](cmd::Undo&) { preview_history_step(e, ctx, false); },
          [&](cmd::Redo&) { preview_history_step(e, ctx, true); },
          // The inspector.
          [&](cmd::SetClipSpeed& c) { handle_set_clip_speed(e, ctx, c, s.linkage); },
          [&](cmd::SetClipPitch& c) { handle_set_clip_pitch(e, ctx, c, s.linkage); },
          [&](cmd::SetDenoise& c) { handle_set_denoise(e, ctx, c, s.linkage); },
          [&](cmd::SetSpeedCurve& c) { handle_set_speed_curve(e, ctx, c, s.linkage); },
          [&](cmd::SetSpeedCurvePoint& c) { handle_set_speed_curve_point(e, ctx, c, s.linkage); },
          [&](cmd::SetClipAudio& c) { handle_set_clip_audio(e, ctx, c); },
          [&](cmd::DuckUnderVoice& c) { handle_duck_under_voice(e, ctx, c); },
          [&](cmd::DetectBeats& c) { handle_detect_beats(e, ctx, c); },
          [&](cmd::ClearBeats& c) { handle_clear_beats(e, ctx, c); },
          [&](cmd::SetClipCrop& c) { handle_set_clip_crop(e, ctx, c); },
          [&](cmd::SetClipFilter& c) { handle_set_clip_filter(e, ctx, c); },
          [&](cmd::SetClipLut& c) { handle_set_clip_lut(e, ctx, c); },
          [&](cmd::SetClipAdjust& c) { handle_set_clip_adjust(e, ctx, c); },
          [&](cmd::SetProjectRules& c) {
            e.set_project_rules(std::move(c.rules));
            publish_project_projection(e, ctx);
          },
          [&](cmd::SetClipAnimation& c) { handle_set_clip_animation(e, ctx, c); },
          [&](cmd::AddEffect& c) { handle_add_effect(e, ctx, c); },
          [&](cmd::RemoveEffect& c) { handle_remove_effect(e, ctx, c); },
          [&](cmd::SetEffectParam& c) { handle_set_effect_param(e, ctx, c); },
          [&](cmd::AddTransition& c) { handle_add_transition(e, ctx, c); },
          [&](cmd::RemoveTransition& c) { handle_remove_transition(e, ctx, c); },
          [&](cmd::SetTransition& c) { handle_set_transition(e, ctx, c); },
          [&](cmd::SetCanvas& c) { handle_set_canvas(e, ctx, c); },
          [&](cmd::SetParamKeyframe& c) { preview_set_param_keyframe(e, ctx, c); },
          [&](cmd::RemoveParamKeyframe& c) { preview_remove_param_keyframe(e, ctx, c); },
          [&](cmd::RetimeKeyframes& c) { preview_retime_keyframes(e, ctx, c); },
          [&](cmd::RemoveKeyframes& c) { preview_remove_keyframes_at_tick(e, ctx, c); },
          // Export.
          [&](cmd::StartExport& c) {
            preview_start_export(e, ctx, s.export_flags, s.export_runner, c.request, s.export_thread);
          },
          [&](cmd::CancelExport&) { preview_cancel_export(s.export_flags); },
          // Project, media and requests.
          [&](cmd::SaveProject& c) { (void)save_project(e, c.path, ctx, true); },
          [&](cmd::SaveProjectWithReply& c) { arm_save_with_reply(s, c); },
          [&](cmd::OpenProject& c) { (void)run_open_project(s, c.path, true); },
          [&](cmd::OpenProjectWithReply& c) { arm_open_with_reply(s, c); },
          [&](cmd::RelinkMedia& c) { (void)relink_media(e, c.media, c.path, ctx, true); },
          [&](cmd::RelinkMediaWithReply& c) { arm_relink_with_reply(s, c); },
          [&](cmd::RelinkFolder& c) { arm_relink_folder(s, c); },
          [&](cmd::RelinkFolderWithReply& c) { arm_relink_folder_with_reply(s, c); },
          [&](cmd::DeleteMedia& c) { delete_media(e, ctx, c); },
          [&](cmd::NewSession&) { (void)run_new_session(s, true); },
          [&](cmd::NewSessionWithReply& c) { arm_new_session_with_reply(s, c); },
          [&](cmd::ApplyTemplate& c) { (void)run_apply_template(s, c.request, true); },
          [&](cmd::ApplyTemplateWithReply& c) { arm_template_with_reply(s, c); },
          [&](cmd::RenameProject& c) { rename_project(e, ctx, c); },
          [&](cmd::FrameCacheStats& c) { arm_frame_cache_stats(s, c); },
          [&](cmd::ClearFrameCache& c) { arm_clear_frame_cache(s, c); },
          [&](cmd::ProjectMaintenance& c) { arm_project_maintenance(s, c); },
          [&](cmd::SnapshotProject& c) { arm_snapshot(s, c); },
          [&](cmd::ApplyAgentPlan& c) { arm_agent_plan(s, c); },
      },
      command.value);
}

}  // namespace velmora::worker
