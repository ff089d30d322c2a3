#include "velmora/agent_port/agent_control_port.hpp"

#include <QLatin1String>
#include <array>
#include <filesystem>
#include <optional>

namespace velmora::agent_port {

namespace {

using Handler = void (*)(bridge::UiGlobals&, const AgentControls&);

void send(const AgentControls& c, agent::AgentRequest request) { (void)c.requests.send(std::move(request)); }

void answer(const AgentControls& c, std::uint8_t decision) {
  if (c.pending_approval) agent::approval_card_answer(*c.pending_approval, c.approval_answers, decision);
}

void stop(const AgentControls& c) {
  if (c.cancel) c.cancel->cancel();
}

struct Row {
  const char* callback;
  Handler handler;
};

constexpr std::array<Row, 7> kHandlers{{
    {"stop_run", [](bridge::UiGlobals&, const AgentControls& c) { stop(c); }},
    {"new_chat", [](bridge::UiGlobals&, const AgentControls& c) { send(c, agent::req::NewChat{}); }},
    {"apply_plan", [](bridge::UiGlobals&, const AgentControls& c) { send(c, agent::req::ApplyPlan{}); }},
    {"discard_plan", [](bridge::UiGlobals&, const AgentControls& c) { send(c, agent::req::DiscardPlan{}); }},
    {"approve_tool", [](bridge::UiGlobals&, const AgentControls& c) { answer(c, agent::kApprovalRun); }},
    {"decline_tool", [](bridge::UiGlobals&, const AgentControls& c) { answer(c, agent::kApprovalDecline); }},
    {"send_project_rules",
     [](bridge::UiGlobals& g, const AgentControls& c) {
       // A prompt about the project that was open stops before the switch.
       stop(c);
       const QString path = g.project_state().project_path();
       std::optional<std::filesystem::path> project;
       if (!path.isEmpty()) project = std::filesystem::path(path.toStdString());
       send(c, agent::req::ProjectChanged{project});
     }},
}};

}  // namespace

void AgentControlPort::call(const bridge::UiCall& call) {
  if (call.global != QLatin1String("AssistantState")) return;
  for (const Row& row : kHandlers) {
    if (call.callback == QLatin1String(row.callback)) {
      row.handler(globals_, controls_);
      return;
    }
  }
}

}  // namespace velmora::agent_port
