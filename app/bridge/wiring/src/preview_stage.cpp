// The preview worker's stage.

#include "preview_stage.hpp"

#include <optional>

#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/session/worker_project_host.hpp"
#include "velmora/wiring/preview_link.hpp"
#include "velmora/worker/worker.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

struct PreviewStage::State {
  std::shared_ptr<QtPreviewUi> ui;
  std::optional<worker::PreviewWorker> worker;
  std::shared_ptr<session::WorkerProjectHost> host;
};

PreviewStage::PreviewStage(bridge::UiGlobals& globals) : globals_(globals), state_(std::make_unique<State>()) {}

PreviewStage::~PreviewStage() { stop(); }

core::Result<void, std::string> PreviewStage::start(std::shared_ptr<worker::DraftStore> drafts,
                                                   std::optional<core::Sender<worker::ThumbnailRequest>> thumbnails,
                                                   MediaBinLink* media_bin,
                                                   std::optional<core::Sender<worker::StripRequest>> strips) {
  state_->ui = std::make_shared<QtPreviewUi>(globals_, media_bin);
  worker::PreviewWorkerConfig config;
  config.services = render::engine_services();
  config.context.poster = std::make_shared<bridge::QtUiPoster>(&globals_.project_state());
  config.context.ui = state_->ui;
  config.context.drafts = std::move(drafts);
  config.context.thumbnails = std::move(thumbnails);
  config.context.strips = std::move(strips);
  auto started = worker::start_preview_worker(std::move(config));
  if (!started) return core::err(std::move(started).error());
  core::log_debug(texts::kTarget, texts::kLogEngineReady, {{"duration_ticks", started->report().duration_ticks}});
  state_->host = std::make_shared<session::WorkerProjectHost>(started->sender());
  state_->worker.emplace(std::move(started).value());
  return {};
}

void PreviewStage::stop() {
  if (!state_->worker) return;
  state_->host->stop();
  state_->host.reset();
  // The worker ends once its last sender is gone: its closing save (a pending autosave) first.
  if (auto saved = state_->worker->close(); saved && !*saved) {
    core::log_error(texts::kTarget, core::fill(texts::kLogClosingSaveFailed, {saved->error()}));
  }
  state_->worker.reset();
  state_->ui.reset();
}

std::shared_ptr<session::ProjectHost> PreviewStage::host() const { return state_->host; }

worker::CommandSender PreviewStage::sender() const { return state_->worker->sender(); }

}  // namespace velmora::wiring
