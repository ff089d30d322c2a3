#pragma once
// The program's record: everything the entry owns from start-up to shut-down, started and
// stopped in one explicit order (stages(), program.cpp). The entry builds the window, calls
// start(), runs the event loop and calls stop():
//
//   start-up                                         shut-down (reverse)
//   settings          read, assistant hints          -
//   storage layout    from the settings              -
//   download cache    + the drafts' media inventory  dropped
//   settings dialog   its page state, theme, save    unwired; a connection test is cancelled
//   drafts            the first listing              -
//   velmora-thumbs    the media bin's thumbnails     stopped and joined
//   velmora-preview   the preview worker             closed: its closing save, then joined
//   velmora-session   the editing session            stopped and joined
//   velmora-agent     the assistant, the preview     cancelled and joined
//                     worker as its editor
//   ui callbacks      routes, window chrome, the     disconnected first: no new requests
//                     window's file drops, the
//                     assistant's routes
//
// A worker that lands later joins by adding its stage to that list, after the ones it uses.

#include <QPointer>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/settings_link.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/core/result.hpp"
#include "velmora/library/picture_caches.hpp"
#include "velmora/library/strips.hpp"
#include "velmora/library/thumbnails.hpp"
#include "velmora/session/data_folder_drafts.hpp"
#include "velmora/session/editing_session.hpp"
#include "velmora/session/lifecycle.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings/storage_layout.hpp"

class QQmlEngine;

namespace velmora::cloud {
class DownloadCache;
}
namespace velmora::preview_port {
class PreviewCommandPort;
}

namespace velmora::wiring {

class ExportOutputPort;
class PreviewContextPort;
class QtSessionView;
class SessionPort;
class WindowChromeLink;
class PreviewStage;
class AgentStage;
class MediaBinLink;
class StripTilesLink;
struct StripsViewForward;
class FileDropFilter;

struct ProgramOptions {
  // The file dialogs; absent: Qt Quick's dialogs over the window.
  bridge::FilePicker* file_picker = nullptr;
  // Runs when every save the user's quit needed is done; absent: the application quits.
  std::function<void()> quit;
};

class Program {
 public:
  // `engine` hosts the file dialogs.
  Program(bridge::UiGlobals& globals, QQmlEngine& engine, QWindow& window, ProgramOptions options = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs the start-up stages in order; the first failure stops what was started and is returned.
  core::Result<void, std::string> start();
  // Runs the shut-down: every stage stopped in reverse order. Safe to call twice.
  void stop();

  // The start-up order, by stage name.
  std::vector<std::string> running() const { return lifecycle_.running(); }
  const std::shared_ptr<session::DataFolderDrafts>& drafts() const { return drafts_; }

 private:
  std::vector<session::Stage> stages();

  bridge::UiGlobals& globals_;
  QQmlEngine& engine_;
  QPointer<QWindow> window_;
  ProgramOptions options_;

  settings::Settings settings_;
  std::filesystem::path settings_path_;
  std::shared_ptr<settings::SharedStorageLayout> layout_;
  std::uint64_t quota_bytes_ = 0;
  std::shared_ptr<cloud::DownloadCache> download_cache_;
  std::unique_ptr<bridge::SettingsLink> settings_link_;
  std::shared_ptr<session::DataFolderDrafts> drafts_;
  std::unique_ptr<library::PictureCaches> caches_;
  std::unique_ptr<MediaBinLink> media_bin_;
  std::unique_ptr<QObject> thumbs_guard_;
  std::unique_ptr<library::ThumbnailWorker> thumbnails_;
  std::unique_ptr<StripsViewForward> strips_view_;
  std::unique_ptr<QObject> strips_guard_;
  std::unique_ptr<library::StripWorker> strips_;
  std::unique_ptr<StripTilesLink> strip_tiles_;
  std::unique_ptr<PreviewStage> preview_;
  std::shared_ptr<session::ProjectHost> host_;
  std::shared_ptr<QtSessionView> session_view_;
  std::unique_ptr<session::SessionWorker> session_;
  std::unique_ptr<AgentStage> agent_;
  std::unique_ptr<bridge::FilePicker> own_picker_;
  std::unique_ptr<SessionPort> session_port_;
  std::unique_ptr<preview_port::PreviewCommandPort> edit_port_;
  std::unique_ptr<PreviewContextPort> preview_port_;
  std::unique_ptr<ExportOutputPort> export_port_;
  std::vector<std::unique_ptr<bridge::CallbackRouter>> routers_;
  std::unique_ptr<WindowChromeLink> chrome_;
  std::unique_ptr<FileDropFilter> file_drops_;
  session::Lifecycle lifecycle_;
};

}  // namespace velmora::wiring
