#pragma once
// The assistant panel's controls of the agent thread: the callbacks of AssistantState that act
// on the running prompt or on the chat without a text of their own. Each handler runs on the UI
// thread, acts at once and never waits for the agent (a request the ended thread no longer takes
// is dropped):
//
//   stop_run            raises the running prompt's cancel flag; nothing is sent
//   new_chat            NewChat
//   apply_plan          ApplyPlan
//   discard_plan        DiscardPlan
//   approve_tool        (pending approval id, Run), only while an approval is pending
//   decline_tool        (pending approval id, Decline), the same
//   send_project_rules  raises the cancel flag, then ProjectChanged with ProjectState.project_path
//                       (none when it is empty)
//
// The prompt and the chat choice, which carry the editor's state, are AgentRequestPort's
// (agent_port.hpp).
//
//   AgentControlPort controls(globals, AgentControls{handle.requests, handle.approval_answers,
//                                                    handle.cancel, handle.pending_approval});
//   CallbackRouter router(globals.assistant_state(), controls);

#include <atomic>
#include <cstdint>
#include <memory>

#include "velmora/agent/agent_thread.hpp"
#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/channel.hpp"

namespace velmora::agent_port {

struct AgentControls {
  core::Sender<agent::AgentRequest> requests;
  core::Sender<agent::ApprovalAnswer> approval_answers;
  std::shared_ptr<core::CancelToken> cancel;
  std::shared_ptr<std::atomic<std::uint64_t>> pending_approval;
};

class AgentControlPort final : public bridge::CallbackPort {
 public:
  AgentControlPort(bridge::UiGlobals& globals, AgentControls controls)
      : globals_(globals), controls_(std::move(controls)) {}

  void call(const bridge::UiCall& call) override;

 private:
  bridge::UiGlobals& globals_;
  AgentControls controls_;
};

}  // namespace velmora::agent_port
