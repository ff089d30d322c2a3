// The preview worker's updates on the UI thread.

#include "velmora/wiring/preview_link.hpp"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "velmora/wiring/session_link.hpp"

namespace velmora::wiring {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

int wrap_increment(int value) {
  return static_cast<int>(static_cast<std::uint32_t>(value) + 1u);
}

int clamp_count(std::uint64_t n) {
  return n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(n);
}

}  // namespace

QImage frame_image(const worker::PreviewFrame& frame) {
  if (!frame.pixels || frame.width == 0 || frame.height == 0) return {};
  auto* keep = new std::shared_ptr<const std::vector<std::uint8_t>>(frame.pixels);
  return QImage(
      frame.pixels->data(), static_cast<int>(frame.width), static_cast<int>(frame.height), static_cast<qsizetype>(frame.width) * 4,
      QImage::Format_RGBA8888_Premultiplied,
      [](void* p) { delete static_cast<std::shared_ptr<const std::vector<std::uint8_t>>*>(p); }, keep);
}

void QtPreviewUi::apply_projection(worker::ProjectProjection projection) {
  bridge::ProjectState& p = globals_.project_state();
  if (projection.project) {
    p.set_timeline(timeline_rows_.rebuild(projection));
    if (media_bin_ != nullptr) media_bin_->show_rows(timeline_rows_.rows());
  }
  p.set_missing_media_count(clamp_count(projection.missing_media.size()));
  p.set_can_undo(projection.can_undo);
  p.set_can_redo(projection.can_redo);
  const int revision = p.projection_revision();
  p.set_projection_revision(revision == std::numeric_limits<int>::max() ? revision : revision + 1);
  p.set_project_modified(projection.dirty);
  p.set_has_project_path(projection.has_path);
  p.set_project_file_stem(qs(projection.file_stem));
  p.set_project_path(qs(projection.path));
  p.set_project_rules(projection.project ? qs(projection.project->metadata.agent_rules) : QString());
}

void QtPreviewUi::show_preview_frame(worker::PreviewFrame frame) { globals_.drop_target_state().set_preview_frame(frame_image(frame)); }

void QtPreviewUi::show_refreshed_frame(worker::PreviewFrame frame, bool leave_sprite_mode) {
  globals_.drop_target_state().set_preview_frame(frame_image(frame));
  if (leave_sprite_mode) globals_.drop_target_state().set_gesture_images_ready(false);
}

void QtPreviewUi::show_gesture_frames(worker::GestureFrames frames) {
  bridge::DropTargetState& d = globals_.drop_target_state();
  d.set_gesture_below_image(frame_image(frames.below));
  d.set_gesture_subject_image(frame_image(frames.clip));
  d.set_gesture_above_image(frames.above ? frame_image(*frames.above) : QImage());
  d.set_has_gesture_above_image(frames.above.has_value());
  d.set_gesture_images_ready(true);
}

void QtPreviewUi::clear_gesture_sprite_mode() { globals_.drop_target_state().set_gesture_images_ready(false); }

void QtPreviewUi::show_export_state(worker::ExportState state) {
  bridge::ExportDialogState& e = globals_.export_dialog_state();
  e.set_export_running(state.running);
  e.set_export_frames_done(clamp_count(state.frames_done));
  e.set_export_frames_total(clamp_count(state.frames_total));
  // At most 1: a job may report more frames done than it counted at the start.
  e.set_export_progress(state.frames_total == 0
                            ? 0.0
                            : std::min(1.0, static_cast<double>(state.frames_done) / static_cast<double>(state.frames_total)));
  e.set_export_succeeded(state.succeeded);
  e.set_export_failed(state.failed);
  e.set_export_status_text(qs(state.message));
}

void QtPreviewUi::bump_session_epoch() {
  bridge::ProjectState& p = globals_.project_state();
  p.set_project_generation(wrap_increment(p.project_generation()));
}

void QtPreviewUi::show_session_error(std::string message) {
  globals_.project_state().set_project_message(display_message(message));
}

void QtPreviewUi::bump_keyframe_commit_epoch() {
  bridge::ProjectState& p = globals_.project_state();
  p.set_keyframe_commit_epoch(wrap_increment(p.keyframe_commit_epoch()));
}

void QtPreviewUi::evict_media_thumbnail(models::MediaId media) {
  if (media_bin_ != nullptr) media_bin_->evict(media);
}

}  // namespace velmora::wiring
