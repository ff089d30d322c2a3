#pragma once
// The host tools as the agent loop reaches them: the tool list, the approval gate that asks the
// user before a tool of effect class 2 runs, and the execution that routes a call by its
// namespace (app, job, project, system). One ToolHost per prompt run, used on the agent thread.
//
// Approvals: the gate takes a request id from the shared counter, publishes it in the shared
// pending slot (one card at a time), shows the card (title, detail; the assistant panel is
// raised so a hidden panel cannot hide a request) and waits, polling every 50 ms, for the
// answer (id, 0 Run / 1 Decline) from the card's buttons. Text that the model or a file wrote is
// cleaned before it is shown: control and bidirectional-override characters become U+FFFD and
// the detail is cut to 2000 characters.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "velmora/agent/app_control.hpp"
#include "velmora/agent/assistant_view.hpp"
#include "velmora/agent/drafts.hpp"
#include "velmora/agent/editor_link.hpp"
#include "velmora/agent/project_tools.hpp"
#include "velmora/agent/system_tools.hpp"
#include "velmora/ai/agent/host.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/engine/jobs.hpp"
#include "velmora/settings/cache_registry.hpp"

namespace velmora::agent {

struct ApprovalAnswer {
  std::uint64_t id = 0;
  std::uint8_t answer = 0;  // 0 Run, 1 Decline
};
inline constexpr std::uint8_t kApprovalRun = 0;
inline constexpr std::uint8_t kApprovalDecline = 1;

// The approval plumbing shared by every prompt's tool host and the card's two buttons.
struct ApprovalChannel {
  std::shared_ptr<core::Receiver<ApprovalAnswer>> answers;  // read by the agent thread only
  std::shared_ptr<std::atomic<std::uint64_t>> pending;       // id of the card shown, 0 = none
  std::shared_ptr<std::atomic<std::uint64_t>> counter;       // the last id taken
};

// The card's Run and Decline: sends (pending id, answer) when a card is pending, else nothing.
void approval_card_answer(const std::atomic<std::uint64_t>& pending, const core::Sender<ApprovalAnswer>& answers,
                          std::uint8_t answer);

// What every prompt's tool host is built from (the application context).
struct ToolHostContext {
  std::shared_ptr<EditorLink> editor;
  std::shared_ptr<DraftStore> drafts;
  std::shared_ptr<settings::CacheRegistry> cache_registry;
  std::shared_ptr<SystemOpener> opener;
  std::optional<engine::JobRegistry> jobs;
  AssistantUi assistant_ui;
  AppControlUi app_ui;
  std::filesystem::path settings_path;
};

inline constexpr std::chrono::milliseconds kApprovalShowWait{2000};
inline constexpr std::chrono::milliseconds kApprovalPoll{50};
inline constexpr std::size_t kApprovalDetailChars = 2000;

// The card's title and detail for one call.
struct ApprovalCard {
  std::string title;
  std::string detail;
};
ApprovalCard approval_card_text(const std::string& name, const core::Json& arguments,
                                const settings::CacheRegistry* registry,
                                const std::optional<MediaImportPreflight>& preflight);
std::string truncate_approval_detail(std::string_view text);
std::string format_relocate_approval_detail(settings::CacheId cache, const std::filesystem::path& current,
                                            std::string_view destination);

// Wait outcomes: 0 approved, 1 declined, 2 cancelled, 3 the answer channel closed.
std::uint8_t wait_for_approval_answer(core::Receiver<ApprovalAnswer>& answers, std::uint64_t id,
                                      const core::CancelToken& cancel, std::chrono::milliseconds poll);

class HostToolHost final : public ai::ToolHost {
 public:
  HostToolHost(ToolHostContext context, ApprovalChannel approvals, bool approvals_waived);

  std::vector<ai::HostToolSpec> specs() override;
  std::optional<std::string> approve(const std::string& name, const core::Json& arguments, ai::ToolAccess access,
                                     const core::CancelToken& cancel) override;
  core::Result<ai::ToolOutput, std::string> execute(const std::string& name, const core::Json& arguments,
                                                    const core::CancelToken& cancel) override;

  // Whether a tool that can act outside the sandbox has started in this run.
  bool host_effects_started() const noexcept { return host_effects_started_; }

 private:
  core::Result<void, std::string> show_card(const ApprovalCard& card);
  void hide_card();
  core::Result<ai::ToolOutput, std::string> run_app(const std::string& name, const core::Json& arguments,
                                                    const core::CancelToken& cancel);
  core::Result<ai::ToolOutput, std::string> run_job(const std::string& name, const core::Json& arguments,
                                                    const core::CancelToken& cancel);
  core::Result<ai::ToolOutput, std::string> run_system(const std::string& name, const core::Json& arguments,
                                                       const core::CancelToken& cancel);

  ToolHostContext context_;
  ApprovalChannel approvals_;
  bool approvals_waived_ = false;
  bool host_effects_started_ = false;
  // The import the user approved, with a copy of the arguments as approved; good for one call.
  std::optional<std::pair<MediaImportPreflight, core::Json>> approved_import_;
};

}  // namespace velmora::agent
