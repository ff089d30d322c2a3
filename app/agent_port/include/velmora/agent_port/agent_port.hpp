#pragma once
// The assistant's callback port: the assistant panel's prompt and chat choice become requests of
// the agent thread. Each handler reads what the request needs from the globals at the moment of
// the callback, sends one request and returns; it never waits for the agent.
//
//   AssistantState.submit_prompt(prompt)   Prompt: the text unchanged (an empty prompt too), the
//                                          in and out marks and the playhead in seconds (a mark
//                                          below 0 is absent), the selected clips' ids in
//                                          selection order (rows that are no id are skipped),
//                                          and "Preview before applying" as the dry run
//   AssistantState.open_chat(label)        OpenChat with the id of the first chat so labelled;
//                                          nothing for an unknown label
//
//   AgentRequestPort port(globals, agent.requests);
//   CallbackRouter router(globals.assistant_state(), port);

#include <optional>

#include "velmora/agent/agent_thread.hpp"
#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/core/channel.hpp"

namespace velmora::agent_port {

// The request a callback stands for; none for another callback and for an unknown chat label.
std::optional<agent::AgentRequest> agent_request_for(const bridge::UiCall& call, bridge::UiGlobals& globals);

class AgentRequestPort final : public bridge::CallbackPort {
 public:
  AgentRequestPort(bridge::UiGlobals& globals, core::Sender<agent::AgentRequest> requests)
      : globals_(globals), requests_(std::move(requests)) {}

  // Sends the call's request, if it has one; an agent thread that has ended drops it.
  void call(const bridge::UiCall& call) override;

 private:
  bridge::UiGlobals& globals_;
  core::Sender<agent::AgentRequest> requests_;
};

}  // namespace velmora::agent_port
