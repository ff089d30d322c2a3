#pragma once
// The preview worker's stage of the start-up: starts "velmora-preview" with the UI's poster, the
// drafts store and the engine's real services, waits for its start-up report, and serves the
// session as its ProjectHost. Stopping closes it: the worker saves a project with unsaved changes
// (the pending autosave) and its thread is joined.

#include <memory>
#include <optional>
#include <string>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/core/result.hpp"
#include "velmora/session/editing_session.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "velmora/wiring/media_bin_link.hpp"

namespace velmora::wiring {

class PreviewStage {
 public:
  explicit PreviewStage(bridge::UiGlobals& globals);
  ~PreviewStage();
  PreviewStage(const PreviewStage&) = delete;
  PreviewStage& operator=(const PreviewStage&) = delete;

  // `thumbnails` (may be absent) is where the worker asks for the media bin's pictures; the
  // media bin link (may be null) shows each projection's media rows; `strips` (may be absent) is
  // where it registers each media for the timeline's filmstrips and waveforms.
  core::Result<void, std::string> start(std::shared_ptr<worker::DraftStore> drafts,
                                        std::optional<core::Sender<worker::ThumbnailRequest>> thumbnails = std::nullopt,
                                        MediaBinLink* media_bin = nullptr,
                                        std::optional<core::Sender<worker::StripRequest>> strips = std::nullopt);
  void stop();
  std::shared_ptr<session::ProjectHost> host() const;
  // The worker's command channel, while it runs.
  worker::CommandSender sender() const;

  struct State;

 private:
  bridge::UiGlobals& globals_;
  std::unique_ptr<State> state_;
};

}  // namespace velmora::wiring
