#pragma once
// How the preview worker reaches the rest of the program. The worker never calls the UI: it
// posts closures through a `core::UiPoster`, and each closure calls one method of `PreviewUi` on
// the UI thread, after checking that the UI still exists (the worker holds it weakly). Other
// workers are reached through channels; drafts through a small store interface.
//
//   worker thread                        UI thread
//   poster.post([ui = weak, p] {   ───▶  if (auto u = ui.lock()) u->apply_projection(p);
//
// Tests plug in a poster that runs closures on the test thread and a recording PreviewUi.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "velmora/core/channel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/worker/media_requests.hpp"
#include "velmora/worker/projection.hpp"

namespace velmora::worker {

// The UI side. Every method runs on the UI thread, called by a closure the worker posted.
class PreviewUi {
 public:
  virtual ~PreviewUi() = default;
  // Rebuilds the timeline rows (timeline_rows_rebuild) and the project's properties.
  virtual void apply_projection(ProjectProjection projection) = 0;
  virtual void show_preview_frame(PreviewFrame frame) = 0;
  // A fresh render; `leave_sprite_mode` ends gesture sprite mode in the same update.
  virtual void show_refreshed_frame(PreviewFrame frame, bool leave_sprite_mode) = 0;
  // Sets the three sprite images and switches gesture sprite mode on.
  virtual void show_gesture_frames(GestureFrames frames) = 0;
  virtual void clear_gesture_sprite_mode() = 0;
  virtual void show_export_state(ExportState state) = 0;
  // A different project is now open.
  virtual void bump_session_epoch() = 0;
  virtual void show_session_error(std::string message) = 0;
  // A transform commit changed keyframes: keyframe displays refresh.
  virtual void bump_keyframe_commit_epoch() = 0;
  // The media left the pool: its cached thumbnail goes.
  virtual void evict_media_thumbnail(models::MediaId media) = 0;
};

// The application's drafts: where applied templates are persisted, and their names kept.
class DraftStore {
 public:
  virtual ~DraftStore() = default;
  // Makes a new draft folder; the path of its project file.
  virtual core::Result<std::filesystem::path, std::string> create_draft_folder() = 0;
  // After every successful save: when the file is a draft's, its meta gets the name. Failures
  // are the store's to log.
  virtual void update_draft_meta(const std::filesystem::path& project_file, const std::string& name) = 0;
};

// Handed to the worker at start-up and lent to every handler. Absent senders and an absent
// draft store are allowed (tests, start-up order); sends to them are skipped.
struct PublishContext {
  std::shared_ptr<core::UiPoster> poster;  // post() may be called from any thread
  std::weak_ptr<PreviewUi> ui;
  std::optional<core::Sender<ThumbnailRequest>> thumbnails;
  std::optional<core::Sender<StripRequest>> strips;
  std::optional<core::Sender<ProxyRequest>> proxies;
  std::optional<core::Sender<MixerProject>> audio_mixer;
  std::shared_ptr<DraftStore> drafts;
};

}  // namespace velmora::worker
