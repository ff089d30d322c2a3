// One prompt on the agent thread, from the user's row to the saved chat.

#include <utility>

#include "agent_worker.hpp"
#include "texts.hpp"
#include "fmt.hpp"
#include "text_util.hpp"
#include "ui_link.hpp"
#include "velmora/agent/sandbox_host.hpp"
#include "velmora/agent/transcript.hpp"
#include "velmora/ai/agent/turn_loop.hpp"
#include "velmora/ai/extend/agent_folder.hpp"
#include "velmora/ai/providers/provider_client.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::agent::detail {

using core::fill;

namespace {


// The values every prompt runs with; edit commands are always applied to the sandbox (a
// preview keeps the sandbox's edits as a plan instead of replaying them).
constexpr ai::AgentLimits kLimits{1000, 200, 200, 25, 25165824, false};

std::string first_word_after_slash(const std::string& prompt) {
  std::string_view rest = std::string_view(prompt).substr(prompt.empty() || prompt[0] != '/' ? 0 : 1);
  std::size_t end = 0;
  for (std::size_t i = 0; i < rest.size();) {
    if (core::is_unicode_white_space(core::utf8_next(rest, i))) break;
    end = i;
  }
  return std::string(rest.substr(0, end));
}

struct BuiltProvider {
  std::unique_ptr<ai::ProviderClient> client;
  std::optional<std::string> secret;  // the key or token, kept out of every text
};

}  // namespace

void AgentWorker::run_prompt(const req::Prompt& prompt) {
  const AssistantUi& ui = context_.tools.assistant_ui;
  // 1. A chat to write into.
  if (!chat_id_ && project_) {
    auto id = allocate_agent_chat_id(*project_);
    if (id) {
      chat_id_ = std::move(*id);
    } else {
      core::log_warn(detail::kLogTarget, "agent chat id was not allocated", {{"error", id.error()}, {"project", show(*project_)}});
    }
  }
  publish_chat_list();
  // 2, 3. A fresh stop flag; the pending plan's bookkeeping.
  cancel_->reset();
  const bool plan_was_pending = pending_.pending();
  if (prompt.dry_run && !plan_was_pending) {
    pending_.history_checkpoint = history_;
  } else if (!prompt.dry_run && plan_was_pending) {
    if (pending_.history_checkpoint) history_ = *pending_.history_checkpoint;
    pending_.clear();
    row("status", texts::kPendingPreviewDiscarded);
  }
  // 4.
  effect(ui, [](AssistantView& v) { v.run_started(); });
  row("user", prompt.prompt);
  // A preview that ends without a plan leaves no checkpoint behind.
  struct DropUnusedCheckpoint {
    PendingPlan& plan;
    bool dry_run;
    ~DropUnusedCheckpoint() {
      if (dry_run && !plan.pending()) plan.history_checkpoint.reset();
    }
  } drop_unused{pending_, prompt.dry_run};

  // 5, 6. The agent folder and command expansion.
  ai::AgentExtensions extensions = ai::load_agent_extensions(context_.agent_dir);
  for (const std::string& warning : extensions.warnings) {
    core::log_warn(detail::kLogTarget, "agent extension file skipped", {{"warning", warning}});
    row("status", warning);
  }
  std::string text = prompt.prompt;
  if (auto expanded = ai::expand_prompt_command(prompt.prompt, extensions.commands)) {
    text = std::move(*expanded);
    row("status", fill(texts::kCommandExpanded, {first_word_after_slash(prompt.prompt)}));
  }

  // 7, 8. Settings.
  auto loaded = settings::load_settings(context_.tools.settings_path);
  if (!loaded) {
    row("error", loaded.error());
    return finish_run();
  }
  const settings::Settings& s = *loaded;
  if (!settings::ai_settings_is_configured(s)) {
    provider_status(false);
    row("error", fill(texts::kNoProvider,
                      {show(context_.tools.settings_path)}));
    return finish_run();
  }

  // 9. The provider.
  BuiltProvider provider;
  if (s.ai.use_account) {
    auto token = context_.account_token();
    if (!token) {
      row("error", token.error());
      return finish_run();
    }
    provider_status(true);
    provider.secret = *token;
    const std::string base = context_.cloud_api_base_url();
    provider.client = std::make_unique<ai::ProviderClient>(
        ai::provider_client_for_account(base, std::move(*token), context_.provider_options));
  } else {
    auto key = ai::provider_api_key_resolve(s.ai.api_key, s.ai.api_key_env);
    if (!key) {
      row("error", key.error());
      return finish_run();
    }
    provider_status(true);
    provider.secret = *key;
    provider.client = std::make_unique<ai::ProviderClient>(ai::provider_client_from_settings(
        s.ai.base_url, s.ai.model, std::move(*key), s.ai.api_protocol == settings::ApiProtocol::Responses,
        s.ai.reasoning_summary == settings::ReasoningSummary::Off, context_.provider_options));
  }

  // 10. The sandbox: a fresh copy of the open project unless a preview builds on its plan.
  const bool had_sandbox = sandbox_.has_value();
  if (!sandbox_) {
    auto made = engine::engine_new_untitled(100, context_.sandbox_services);
    if (!made) {
      row("error", fill(texts::kSandboxFailed, {made.error().display()}));
      return finish_run();
    }
    sandbox_.emplace(std::move(*made));
  }
  if (!(had_sandbox && pending_.pending())) {
    std::optional<models::Project> snapshot = context_.tools.editor ? context_.tools.editor->snapshot_project() : std::nullopt;
    if (!snapshot) {
      row("error", texts::kEditorNotResponding);
      return finish_run();
    }
    sandbox_->replace_project(std::move(*snapshot));
    pending_.commands.clear();
    pending_.phase_ends.clear();
    pending_.summaries.clear();
  }

  // 11, 12. Rules and skills.
  std::vector<ai::NamedText> rules = extensions.rules;
  if (!trim_white_space(sandbox_->project().metadata.agent_rules).empty()) {
    rules.push_back(ai::NamedText{"project rules", sandbox_->project().metadata.agent_rules});
  }
  const ai::JoinedRules joined = ai::join_rules(rules);
  effect(ui, [truncated = joined.truncated](AssistantView& v) { v.set_rules_truncated(truncated); });
  if (joined.truncated) row("status", texts::kRulesTruncated);
  const ai::AgentInstructions instructions{joined.text, ai::merge_builtin_skills(std::move(extensions.skills))};

  // 13. The hosts.
  std::vector<PlanEntry> recorded = pending_.commands;
  SandboxProjectHost host(context_.tools.editor.get(), *sandbox_, recorded, vision_, prompt.playhead_seconds);
  HostToolHost tools(context_.tools, approvals_, s.ai.autonomy == settings::Autonomy::Full);
  const ai::AgentEventSink sink = [&ui](ai::AgentEvent event) {
    if (auto* d = std::get_if<ai::agent_event::TextDelta>(&event)) {
      effect(ui, [t = std::move(d->text)](AssistantView& v) { v.append_streamed_text("assistant", t); });
    } else if (auto* r = std::get_if<ai::agent_event::ReasoningDelta>(&event)) {
      effect(ui, [t = std::move(r->text)](AssistantView& v) { v.append_streamed_text("reasoning", t); });
    } else if (auto* e = std::get_if<ai::agent_event::EditApplied>(&event)) {
      effect(ui, [t = std::move(e->edit.summary)](AssistantView& v) { v.append_row("action", t); });
    } else if (auto* f = std::get_if<ai::agent_event::ToolFinished>(&event)) {
      effect(ui, [t = fill("{}: {}", {f->tool, f->summary})](AssistantView& v) { v.append_row("action", t); });
    } else if (auto* i = std::get_if<ai::agent_event::Image>(&event)) {
      transcript_post_image(ui, i->image);
    }
  };

  // 14, 15. The run.
  core::log_info(detail::kLogTarget, "agent prompt started", {{"prompt", text}, {"dry_run", prompt.dry_run}});
  const ai::EditorContext editor{prompt.selected_clip_ids, prompt.playhead_seconds, prompt.in_seconds, prompt.out_seconds};
  ai::AgentRunOutcome outcome = ai::agent_run_prompt(*provider.client, host, tools, editor, instructions, history_, text,
                                                     kLimits, *cancel_, sink);

  if (outcome.status.kind != ai::RunStatus::Kind::Aborted) {
    // 16.
    core::log_info(detail::kLogTarget, "agent prompt completed", {{"actions", recorded.size()}});
    for (ai::ChatMessage& m : outcome.history) history_.push_back(std::move(m));
    trim_agent_history(history_);
    if (prompt.dry_run) {
      const std::uint64_t before = pending_.commands.size();
      pending_.commands = std::move(recorded);
      for (const std::uint64_t end : outcome.phase_ends) pending_.phase_ends.push_back(end + before);
      for (ai::AppliedEdit& edit : outcome.edits) pending_.summaries.push_back(std::move(edit.summary));
    } else if (!recorded.empty()) {
      if (context_.tools.editor) {
        agent_plan_replay(*context_.tools.editor, ui, std::move(recorded), outcome.phase_ends);
      } else {
        row("error", texts::kEditorNotResponding);
      }
    }
  } else {
    // 17. The prompt's messages and recorded edits are dropped.
    const std::string reason = redact_secret(outcome.status.reason, provider.secret);
    core::log_warn(detail::kLogTarget, "agent prompt aborted", {{"reason", reason}});
    row("error", redact_secret(agent_failure_message(reason, tools.host_effects_started()), provider.secret));
  }
  // 18.
  effect(ui, [rows = pending_.summaries, visible = pending_.pending()](AssistantView& v) { v.show_plan_review(rows, visible); });
  finish_run();
}

}  // namespace velmora::agent::detail
