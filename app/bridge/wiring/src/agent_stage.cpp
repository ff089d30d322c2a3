// The assistant's stage.

#include "agent_stage.hpp"

#include <optional>
#include <thread>

#include "velmora/agent/agent_thread.hpp"
#include "velmora/agent/worker_link.hpp"
#include "velmora/agent_port/agent_port.hpp"
#include "velmora/agent_port/agent_control_port.hpp"
#include "velmora/assistant_link/qt_assistant_view.hpp"
#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/engine/jobs.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::wiring {

struct AgentStage::State {
  std::shared_ptr<assistant_link::QtAssistantView> view;
  std::optional<agent::AgentHandle> handle;
  std::unique_ptr<agent_port::AgentRequestPort> requests;
  std::unique_ptr<agent_port::AgentControlPort> controls;
  std::vector<std::unique_ptr<bridge::CallbackRouter>> routers;
  QMetaObject::Connection project_watch;
};

AgentStage::AgentStage(bridge::UiGlobals& globals) : globals_(globals), state_(std::make_unique<State>()) {}

AgentStage::~AgentStage() { stop(); }

core::Result<void, std::string> AgentStage::start(const worker::CommandSender& preview,
                                                  std::shared_ptr<agent::DraftStore> drafts,
                                                  const std::filesystem::path& settings_path) {
  state_->view = std::make_shared<assistant_link::QtAssistantView>(globals_);
  const std::thread::id ui_thread = std::this_thread::get_id();
  agent::AgentContext context;
  context.tools.editor = agent::worker_editor_link(preview);
  context.tools.drafts = std::move(drafts);
  context.tools.jobs = engine::job_registry_new();
  context.tools.assistant_ui =
      agent::AssistantUi{std::make_shared<bridge::QtUiPoster>(&globals_.assistant_state()), state_->view, ui_thread};
  // The editor's window is not open to app control yet: those tools answer that it is closed.
  context.tools.app_ui = agent::AppControlUi{context.tools.assistant_ui.poster, {}, ui_thread};
  context.tools.settings_path = settings_path;
  context.agent_dir = settings::settings_agent_dir();
  auto spawned = agent::agent_thread_spawn(std::move(context));
  if (!spawned) return core::err(std::move(spawned).error());
  state_->handle.emplace(std::move(spawned).value());
  return {};
}

void AgentStage::connect_ui() {
  if (!state_->handle) return;
  const agent::AgentHandle& h = *state_->handle;
  state_->requests = std::make_unique<agent_port::AgentRequestPort>(globals_, h.requests);
  state_->controls = std::make_unique<agent_port::AgentControlPort>(
      globals_, agent_port::AgentControls{h.requests, h.approval_answers, h.cancel, h.pending_approval});
  state_->routers.push_back(std::make_unique<bridge::CallbackRouter>(globals_.assistant_state(), *state_->requests));
  state_->routers.push_back(std::make_unique<bridge::CallbackRouter>(globals_.assistant_state(), *state_->controls));
  bridge::AssistantState* assistant = &globals_.assistant_state();
  state_->project_watch = QObject::connect(&globals_.project_state(), &bridge::ProjectState::project_path_changed,
                                           assistant, [assistant] { Q_EMIT assistant->send_project_rules(); });
}

void AgentStage::disconnect_ui() {
  QObject::disconnect(state_->project_watch);
  state_->routers.clear();
  state_->controls.reset();
  state_->requests.reset();
}

void AgentStage::stop() {
  disconnect_ui();
  if (!state_->handle) return;
  state_->handle->cancel->cancel();
  agent::agent_thread_join(std::move(*state_->handle));
  state_->handle.reset();
  state_->view.reset();
}

}  // namespace velmora::wiring
