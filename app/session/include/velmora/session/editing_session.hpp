#pragma once
// The editing session: the thread "velmora-session" that carries out what the user asks of the
// open project from the launch screen, the editor's close button and the menus: a new project,
// an existing draft, an imported file, returning to the launch screen, deleting a draft, and
// quitting. Each request is a sequence of disk work and waits on the preview worker, so it runs
// here, one at a time in the order asked, never on the UI thread; results reach the UI only as
// closures posted to it.
//
//   UI thread                      velmora-session                    velmora-preview
//   sender.send(req::Quit{true})   save the open project  ───────▶    saves (after any save
//                                  ◀─────── saved / failed            already running)
//   view.quit_ready()  ◀─ post ─   or view.show_message(failure)
//
// Mended against the plain sequence of sends: a switch, a return to the launch screen and
// quitting each wait for the preview worker's answer, so a project that could not be saved is
// never replaced or left behind unnoticed; the user sees why and stays where they were.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "velmora/core/channel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/session/data_folder_drafts.hpp"
#include "velmora/session/draft_store.hpp"

namespace velmora::cloud {
class DownloadCache;
}

namespace velmora::session {

namespace fs = std::filesystem;

// What the session needs of the preview worker. Each call blocks the session thread until the
// worker answered; failures are the text the user reads.
class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  // An empty project (the worker saves a project with unsaved changes first, or refuses).
  virtual core::Result<void, std::string> new_session() = 0;
  virtual core::Result<void, std::string> open(const fs::path& project) = 0;
  // Saves to `path`, or where the project is bound; the path it is bound to afterwards.
  virtual core::Result<fs::path, std::string> save(const std::optional<fs::path>& path) = 0;
};

// The drafts as the launch screen lists them, or why they could not be listed.
struct DraftListing {
  std::vector<DraftEntry> drafts;
  std::string error;
};

// The UI side. Every method runs on the UI thread, called by a closure the session posted.
class SessionView {
 public:
  virtual ~SessionView() = default;
  virtual void show_drafts(DraftListing listing) = 0;
  // The editor closed: the launch screen comes back (its list was just sent).
  virtual void show_launch_screen() = 0;
  // A request failed; the text the user reads.
  virtual void show_message(std::string message) = 0;
  // Everything the open project needed is saved: the program may end.
  virtual void quit_ready() = 0;
};

namespace req {
struct NewProject {};
struct OpenDraft {
  std::string draft_id;
};
struct ImportFile {
  fs::path source;
};
// Asked after the user confirmed. `open_project` is the path the editor has bound (empty when
// none): a deleted draft that is the open project is closed too, so nothing saves into it again.
struct DeleteDraft {
  std::string draft_id;
  std::string open_project;
};
struct RefreshDrafts {};
// The editor's close: save (when a project is bound), then back to the launch screen.
struct GoHome {
  bool save = true;
};
struct Quit {
  bool save = true;
};
// Ends the session thread (SessionWorker::stop sends it).
struct Stop {};
}  // namespace req

using SessionRequest = std::variant<req::NewProject, req::OpenDraft, req::ImportFile, req::DeleteDraft,
                                    req::RefreshDrafts, req::GoHome, req::Quit, req::Stop>;

struct SessionEnv {
  std::shared_ptr<core::UiPoster> poster;
  std::weak_ptr<SessionView> view;
  std::shared_ptr<DataFolderDrafts> drafts;
  std::shared_ptr<ProjectHost> host;
  // Present once the download cache exists: the media of a project about to open is protected.
  std::shared_ptr<cloud::DownloadCache> download_cache;
};

// Handles one request on the calling thread (the session thread; tests call it directly).
void handle_session_request(const SessionEnv& env, SessionRequest request);

// The drafts of `drafts` as the launch screen shows them; a listing failure is logged
// ("draft listing failed") and returned as the error text with no drafts.
DraftListing list_for_launch_screen(const DataFolderDrafts& drafts);

class SessionWorker {
 public:
  // Starts "velmora-session".
  static core::Result<std::unique_ptr<SessionWorker>, std::string> start(SessionEnv env);
  ~SessionWorker();  // stop()
  SessionWorker(const SessionWorker&) = delete;
  SessionWorker& operator=(const SessionWorker&) = delete;

  // Clone freely; a send after stop() is dropped.
  const core::Sender<SessionRequest>& sender() const { return sender_; }
  // Ends the thread after the requests already queued and joins it. Safe to call twice.
  void stop();

 private:
  SessionWorker(core::Sender<SessionRequest> sender, std::thread thread)
      : sender_(std::move(sender)), thread_(std::move(thread)) {}
  core::Sender<SessionRequest> sender_;
  std::thread thread_;
};

}  // namespace velmora::session
