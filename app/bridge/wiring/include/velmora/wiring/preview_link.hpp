#pragma once
// The preview worker's updates written into the UI globals: the UI side of worker::PreviewUi.
// Every method runs on the UI thread inside a closure the worker posted; it copies what the
// worker computed and decides nothing.
//
//   apply_projection        ProjectState: timeline header, the media bins (through the
//                           MediaBinLink), missing media, undo and redo,
//                           projection_revision (+1, held at the 32-bit maximum), unsaved
//                           changes, the project path, its stem and the assistant's rules
//   bump_session_epoch      ProjectState.project_generation + 1 (wrapping): another project
//   show_session_error      ProjectState.project_message
//   bump_keyframe_commit_epoch   ProjectState.keyframe_commit_epoch + 1 (wrapping)
//   frames, gestures, export     DropTargetState and ExportDialogState as their panels read them
//   evict_media_thumbnail   the media bin's cached thumbnail of that media goes

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/preview_port/timeline_rows.hpp"
#include "velmora/wiring/media_bin_link.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::wiring {

class QtPreviewUi final : public worker::PreviewUi {
 public:
  // Without a media bin link the bins stay as they are.
  explicit QtPreviewUi(bridge::UiGlobals& globals, MediaBinLink* media_bin = nullptr)
      : globals_(globals), media_bin_(media_bin) {}

  void apply_projection(worker::ProjectProjection projection) override;
  void show_preview_frame(worker::PreviewFrame frame) override;
  void show_refreshed_frame(worker::PreviewFrame frame, bool leave_sprite_mode) override;
  void show_gesture_frames(worker::GestureFrames frames) override;
  void clear_gesture_sprite_mode() override;
  void show_export_state(worker::ExportState state) override;
  void bump_session_epoch() override;
  void show_session_error(std::string message) override;
  void bump_keyframe_commit_epoch() override;
  void evict_media_thumbnail(models::MediaId media) override;

 private:
  bridge::UiGlobals& globals_;
  preview_port::TimelineRowsRebuild timeline_rows_;
  MediaBinLink* media_bin_;
};

// The worker's picture wrapped without copying: the image keeps the shared pixels alive.
QImage frame_image(const worker::PreviewFrame& frame);

}  // namespace velmora::wiring
