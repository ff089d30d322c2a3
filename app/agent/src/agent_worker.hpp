#pragma once
// The agent thread's state and its request handlers (one file per request family).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velmora/agent/agent_thread.hpp"
#include "velmora/agent/plan.hpp"
#include "velmora/engine/engine.hpp"

namespace velmora::agent::detail {

class AgentWorker {
 public:
  AgentWorker(AgentContext context, ApprovalChannel approvals, std::shared_ptr<core::CancelToken> cancel);

  void start();
  void handle(AgentRequest request);

 private:
  void run_prompt(const req::Prompt& prompt);
  void apply_plan();
  void discard_plan();
  void new_chat();
  void open_chat(const std::string& id);
  void project_changed(const std::optional<std::filesystem::path>& project);

  // Shared steps.
  void row(std::string_view kind, std::string_view text);
  void provider_status(bool configured);
  void save_chat();
  void publish_chat_list();
  void restore_checkpoint();
  void drop_pending_plan();
  void finish_run();

  AgentContext context_;
  ApprovalChannel approvals_;
  std::shared_ptr<core::CancelToken> cancel_;
  std::optional<std::string> chat_id_;
  std::optional<std::filesystem::path> project_;
  std::vector<ai::ChatMessage> history_;
  PendingPlan pending_;
  std::optional<engine::Engine> sandbox_;
  VisionState vision_;
};

}  // namespace velmora::agent::detail
