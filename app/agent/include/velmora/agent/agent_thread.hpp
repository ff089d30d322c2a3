#pragma once
// The assistant's thread, "velmora-agent": one request at a time, for the life of the program.
//
// The UI sends AgentRequest values; a prompt runs the agent loop against the thread's private
// sandbox copy of the open project, then replays the recorded plan onto the editor through the
// preview worker (or keeps it for review when the user asked to preview first), and saves the
// chat. The UI reaches a running prompt only through `cancel` and the approval answers. Every
// UI change is a posted closure; every change to the open project goes through the preview
// worker. The API key never reaches a log line, a transcript row, a chat file or an error text.
//
//   auto handle = agent_thread_spawn(std::move(context)).value();
//   handle.requests.send(req::ProjectChanged{project_path});
//   handle.requests.send(req::Prompt{...});
//   ...
//   agent_thread_join(std::move(handle));  // drops the senders; the thread ends

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "velmora/agent/assistant_view.hpp"
#include "velmora/agent/tool_host.hpp"
#include "velmora/agent/vision.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/ai/providers/provider_options.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/engine/services.hpp"

namespace velmora::agent {

namespace req {
struct Prompt {
  std::optional<double> in_seconds;
  std::optional<double> out_seconds;
  std::vector<std::uint64_t> selected_clip_ids;
  double playhead_seconds = 0.0;
  std::string prompt;
  bool dry_run = false;  // "Preview before applying"
};
struct ApplyPlan {};
struct DiscardPlan {};
struct NewChat {};
struct OpenChat { std::string chat_id; };
struct ProjectChanged { std::optional<std::filesystem::path> project; };
}  // namespace req
using AgentRequest = std::variant<req::Prompt, req::ApplyPlan, req::DiscardPlan, req::NewChat, req::OpenChat, req::ProjectChanged>;

// What the thread is started with.
struct AgentContext {
  ToolHostContext tools;  // the preview worker, drafts, caches, opener, jobs, UI handles, settings file
  std::filesystem::path agent_dir;  // rules, skills, commands
  engine::EngineServices sandbox_services;  // empty: render::engine_services()
  std::function<core::Result<render::Renderer, render::RenderError>()> make_vision_renderer;  // empty: the GPU renderer
  // Account mode: the signed-in account's token and the cloud API's base URL (empty: the cloud
  // library's, from the Secret Service and the settings).
  std::function<core::Result<std::string, std::string>()> account_token;
  std::function<std::string()> cloud_api_base_url;
  ai::ProviderOptions provider_options;
};

struct AgentHandle {
  core::Sender<AgentRequest> requests;
  core::Sender<ApprovalAnswer> approval_answers;
  std::shared_ptr<core::CancelToken> cancel;                     // the UI's stop
  std::shared_ptr<std::atomic<std::uint64_t>> pending_approval;  // the card shown, 0 = none
  std::thread thread;
};

core::Result<AgentHandle, std::string> agent_thread_spawn(AgentContext context);
// Drops the handle's senders and waits for the thread; it ends once no other sender remains.
void agent_thread_join(AgentHandle handle);

// ---- the rules of a run ----

inline constexpr std::uint64_t kHistoryBudgetBytes = 24000;

// The failure text of a run from the loop's reason and whether a host tool acted.
std::string agent_failure_message(const std::string& error, bool host_effects_started);
// Drops the oldest exchanges while the history is larger than the budget.
void trim_agent_history(std::vector<ai::ChatMessage>& history, std::uint64_t budget = kHistoryBudgetBytes);
// The text with every occurrence of the secret replaced by "[redacted]".
std::string redact_secret(std::string text, const std::optional<std::string>& secret);

}  // namespace velmora::agent
