// The agent thread: its request loop, the requests other than a prompt, and the run's rules.

#include "velmora/agent/agent_thread.hpp"
#include "texts.hpp"

#include "agent_worker.hpp"
#include "fmt.hpp"
#include "ui_link.hpp"
#include "velmora/agent/transcript.hpp"
#include "velmora/cloud/account_worker.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/core/thread.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::agent {

using core::fill;

namespace {
}  // namespace

std::string agent_failure_message(const std::string& error, bool host_effects_started) {
  if (error == "cancelled") {
    return host_effects_started ? fill(texts::kStoppedRolledBack, {texts::kRolledBack})
                                : std::string(texts::kStoppedNothingApplied);
  }
  if (error.find("402") != std::string::npos) {
    return host_effects_started
               ? fill(texts::kNoCreditsRolledBack, {texts::kRolledBack})
               : std::string(texts::kNoCreditsNothingApplied);
  }
  return host_effects_started ? fill(texts::kRunFailedRolledBack, {error, texts::kRolledBack}) : fill(texts::kRunFailedNothingApplied, {error});
}

void trim_agent_history(std::vector<ai::ChatMessage>& history, std::uint64_t budget) {
  const auto size_of = [](const std::vector<ai::ChatMessage>& h) {
    std::uint64_t n = 0;
    for (const ai::ChatMessage& m : h) {
      if (const auto* s = std::get_if<ai::SystemMessage>(&m)) n += s->text.size();
      if (const auto* u = std::get_if<ai::UserMessage>(&m)) {
        n += u->text.size();
        for (const auto& i : u->images) n += i.size();
      }
      if (const auto* a = std::get_if<ai::AssistantMessage>(&m)) {
        for (const auto& c : a->tool_calls) n += c.name.size() + core::json_write_compact(c.arguments).size();
      }
      if (const auto* t = std::get_if<ai::ToolMessage>(&m)) {
        n += t->content.size();
        for (const auto& i : t->images) n += i.size();
      }
    }
    return n;
  };
  while (size_of(history) > budget) {
    auto next_user = std::find_if(history.begin() + (history.empty() ? 0 : 1), history.end(),
                                  [](const ai::ChatMessage& m) { return std::holds_alternative<ai::UserMessage>(m); });
    if (next_user == history.end()) return;
    history.erase(history.begin(), next_user);
  }
}

std::string redact_secret(std::string text, const std::optional<std::string>& secret) {
  if (!secret || secret->empty()) return text;
  static constexpr std::string_view kMark = "[redacted]";
  for (std::size_t at = text.find(*secret); at != std::string::npos; at = text.find(*secret, at + kMark.size())) {
    text.replace(at, secret->size(), kMark);
  }
  return text;
}

namespace detail {

AgentWorker::AgentWorker(AgentContext context, ApprovalChannel approvals, std::shared_ptr<core::CancelToken> cancel)
    : context_(std::move(context)), approvals_(std::move(approvals)), cancel_(std::move(cancel)) {
  vision_.make_renderer = context_.make_vision_renderer;
}

void AgentWorker::row(std::string_view kind, std::string_view text) {
  effect(context_.tools.assistant_ui,
         [kind = std::string(kind), text = std::string(text)](AssistantView& v) { v.append_row(kind, text); });
}

void AgentWorker::provider_status(bool configured) {
  effect(context_.tools.assistant_ui, [configured, path = show(context_.tools.settings_path)](AssistantView& v) {
    v.show_provider_status(configured, path);
  });
}

void AgentWorker::save_chat() { transcript_snapshot_and_save(context_.tools.assistant_ui, project_, chat_id_, history_); }
void AgentWorker::publish_chat_list() { transcript_publish_chat_list(context_.tools.assistant_ui, project_, chat_id_); }

void AgentWorker::restore_checkpoint() {
  if (pending_.pending() && pending_.history_checkpoint) history_ = *pending_.history_checkpoint;
}

void AgentWorker::drop_pending_plan() {
  restore_checkpoint();
  pending_.clear();
  effect(context_.tools.assistant_ui, [](AssistantView& v) { v.hide_plan_review(); });
}

void AgentWorker::finish_run() {
  effect(context_.tools.assistant_ui, [](AssistantView& v) { v.run_finished(); });
  save_chat();
  publish_chat_list();
}

void AgentWorker::start() {
  auto loaded = settings::load_settings(context_.tools.settings_path);
  provider_status(loaded && settings::ai_settings_is_configured(*loaded));
}

void AgentWorker::handle(AgentRequest request) {
  std::visit(
      [this](auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, req::Prompt>) run_prompt(r);
        if constexpr (std::is_same_v<T, req::ApplyPlan>) apply_plan();
        if constexpr (std::is_same_v<T, req::DiscardPlan>) discard_plan();
        if constexpr (std::is_same_v<T, req::NewChat>) new_chat();
        if constexpr (std::is_same_v<T, req::OpenChat>) open_chat(r.chat_id);
        if constexpr (std::is_same_v<T, req::ProjectChanged>) project_changed(r.project);
      },
      request);
}

void AgentWorker::apply_plan() {
  std::vector<PlanEntry> commands = std::move(pending_.commands);
  std::vector<std::uint64_t> ends = std::move(pending_.phase_ends);
  pending_.clear();  // the conversation keeps the dry-run exchange
  effect(context_.tools.assistant_ui, [](AssistantView& v) { v.hide_plan_review(); });
  if (!commands.empty() && context_.tools.editor) {
    agent_plan_replay(*context_.tools.editor, context_.tools.assistant_ui, std::move(commands), ends);
  } else if (!commands.empty()) {
    row("error", texts::kEditorNotResponding);
  }
  save_chat();
  publish_chat_list();
}

void AgentWorker::discard_plan() {
  if (pending_.pending()) {
    restore_checkpoint();
    pending_.clear();
    row("status", texts::kPlanDiscarded);
  }
  effect(context_.tools.assistant_ui, [](AssistantView& v) { v.hide_plan_review(); });
  save_chat();
  publish_chat_list();
}

void AgentWorker::new_chat() {
  drop_pending_plan();
  save_chat();
  chat_id_.reset();
  if (project_) {
    auto id = allocate_agent_chat_id(*project_);
    if (id) {
      chat_id_ = std::move(*id);
    } else {
      core::log_warn(detail::kLogTarget, "agent chat id was not allocated", {{"error", id.error()}, {"project", show(*project_)}});
    }
  }
  history_.clear();
  transcript_restore(context_.tools.assistant_ui, {}, std::nullopt);
  publish_chat_list();
}

void AgentWorker::open_chat(const std::string& id) {
  if (chat_id_ && *chat_id_ == id) {
    publish_chat_list();
    return;
  }
  drop_pending_plan();
  save_chat();
  auto loaded = project_ ? load_agent_chat(*project_, id) : core::Result<AgentSession, std::string>(core::err(std::string(texts::kNoProjectOpen)));
  if (!loaded) {
    core::log_warn(detail::kLogTarget, "agent chat could not be restored", {{"error", loaded.error()}, {"chat_id", id}});
    row("error", texts::kChatNotRestored);
  } else {
    history_ = std::move(loaded->history);
    chat_id_ = id;
    transcript_restore(context_.tools.assistant_ui, std::move(loaded->transcript), std::nullopt);
  }
  publish_chat_list();
}

void AgentWorker::project_changed(const std::optional<std::filesystem::path>& project) {
  drop_pending_plan();
  save_chat();
  std::vector<ai::ChatMessage> history;
  std::vector<TranscriptEntry> transcript;
  std::optional<std::string> error;
  std::optional<std::string> chat;
  if (project) {
    const auto allocate = [&](std::optional<std::string> earlier) {
      auto id = allocate_agent_chat_id(*project);
      if (id) {
        chat = std::move(*id);
        error = std::move(earlier);
      } else {
        error = earlier ? fill("{}; {}", {*earlier, id.error()}) : id.error();
      }
    };
    auto listed = list_agent_chats(*project);
    if (!listed) {
      allocate(listed.error());
    } else if (listed->empty()) {
      allocate(std::nullopt);
    } else {
      auto loaded = load_agent_chat(*project, listed->front().id);
      if (loaded) {
        chat = listed->front().id;
        history = std::move(loaded->history);
        transcript = std::move(loaded->transcript);
      } else {
        // The damaged chat stays on disk as it is: the session goes on under a new chat id, so
        // no later save can replace that file with the little this session holds.
        allocate(loaded.error());
      }
    }
  }
  chat_id_ = std::move(chat);
  history_ = std::move(history);
  transcript_restore(context_.tools.assistant_ui, std::move(transcript), error);
  project_ = project;
  publish_chat_list();
}

}  // namespace detail

core::Result<AgentHandle, std::string> agent_thread_spawn(AgentContext context) {
  if (!context.account_token) context.account_token = [] { return cloud::account_bearer_token(); };
  if (!context.cloud_api_base_url) context.cloud_api_base_url = [] { return cloud::cloud_api_base_url(); };
  if (!context.sandbox_services.make_renderer) context.sandbox_services = render::engine_services();
  auto [requests_tx, requests_rx] = core::channel<AgentRequest>();
  auto [answers_tx, answers_rx] = core::channel<ApprovalAnswer>();
  auto cancel = std::make_shared<core::CancelToken>();
  ApprovalChannel approvals{std::make_shared<core::Receiver<ApprovalAnswer>>(std::move(answers_rx)),
                            std::make_shared<std::atomic<std::uint64_t>>(0), std::make_shared<std::atomic<std::uint64_t>>(0)};
  auto pending = approvals.pending;
  std::thread thread;
  try {
    thread = core::spawn_named(
        "velmora-agent", [rx = std::move(requests_rx), worker = std::make_shared<detail::AgentWorker>(
                                                           std::move(context), std::move(approvals), cancel)]() mutable {
          worker->start();
          while (auto request = rx.recv()) worker->handle(std::move(*request));
        });
  } catch (const std::system_error& e) {
    return core::err(std::string(e.what()));
  }
  return AgentHandle{std::move(requests_tx), std::move(answers_tx), std::move(cancel), std::move(pending), std::move(thread)};
}

void agent_thread_join(AgentHandle handle) {
  std::thread thread = std::move(handle.thread);
  { AgentHandle dropped = std::move(handle); }
  if (thread.joinable()) thread.join();
}

}  // namespace velmora::agent
