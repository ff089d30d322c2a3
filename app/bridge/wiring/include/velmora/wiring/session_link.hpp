#pragma once
// The editing session and the UI: the session's updates written into the UI globals
// (QtSessionView), and the UI callbacks that become session requests (SessionPort):
//
//   ProjectState.new_project()              NewProject
//   ProjectState.open_project(draft_id)     OpenDraft
//   ProjectState.import_project_file()      the open-file dialog, then ImportFile
//   ProjectState.delete_project(draft_id)   DeleteDraft (the launch screen asked the user first)
//   WindowChrome.close()                    GoHome from the editor, Quit from the launch screen
//
// Each handler copies what it needs from the globals, sends one request and returns; the
// session thread does the work.

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/rows.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/session/editing_session.hpp"

namespace velmora::wiring {

// A message for the error dialog: control and bidirectional-override characters (and invalid
// UTF-8) become U+FFFD; nothing is cut, so the reason at the end of a long path stays.
QString display_message(std::string_view text);

// The launch screen's cards, in listing order: name and problem cleaned for display, the
// relative time from `now`.
QList<bridge::ProjectCardRow> project_card_rows(const std::vector<session::DraftEntry>& drafts,
                                                std::filesystem::file_time_type now);

// Writes the session's updates into the globals; lives on the UI thread.
class QtSessionView final : public session::SessionView {
 public:
  QtSessionView(bridge::UiGlobals& globals, std::function<void()> quit) : globals_(globals), quit_(std::move(quit)) {}

  void show_drafts(session::DraftListing listing) override;
  void show_launch_screen() override;
  void show_message(std::string message) override;
  void quit_ready() override;

 private:
  bridge::UiGlobals& globals_;
  std::function<void()> quit_;
};

class SessionPort final : public bridge::CallbackPort {
 public:
  SessionPort(bridge::UiGlobals& globals, core::Sender<session::SessionRequest> session, bridge::FilePicker& picker)
      : globals_(globals), session_(std::move(session)), picker_(picker) {}

  void call(const bridge::UiCall& call) override;

 private:
  bridge::UiGlobals& globals_;
  core::Sender<session::SessionRequest> session_;
  bridge::FilePicker& picker_;
};

}  // namespace velmora::wiring
