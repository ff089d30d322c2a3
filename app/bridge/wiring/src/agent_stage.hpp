#pragma once
// The assistant's stage of the start-up: starts "velmora-agent" with the assistant panel as its
// view, the preview worker as its editor, the drafts store and the settings file. Its routes join
// the program's UI callbacks: the panel's controls reach the thread, and each time the open
// project changes the thread is told (a running prompt about the old one stops first). Stopping
// raises the cancel flag, so a running prompt ends at its next check, and joins the thread.

#include <QMetaObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "velmora/agent/drafts.hpp"
#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/core/result.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::wiring {

class AgentStage {
 public:
  explicit AgentStage(bridge::UiGlobals& globals);
  ~AgentStage();
  AgentStage(const AgentStage&) = delete;
  AgentStage& operator=(const AgentStage&) = delete;

  core::Result<void, std::string> start(const worker::CommandSender& preview, std::shared_ptr<agent::DraftStore> drafts,
                                        const std::filesystem::path& settings_path);
  void stop();

  // The routes of AssistantState to the thread and the open project's watch; undone by
  // disconnect_ui() (before the thread stops: no new requests).
  void connect_ui();
  void disconnect_ui();

  struct State;

 private:
  bridge::UiGlobals& globals_;
  std::unique_ptr<State> state_;
};

}  // namespace velmora::wiring
