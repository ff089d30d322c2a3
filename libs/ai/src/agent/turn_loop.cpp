// The agent turn loop: one prompt from the first model turn to its outcome.

#include "velmora/ai/agent/turn_loop.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "agent/prompt_texts.hpp"
#include "agent/text_util.hpp"
#include "velmora/ai/agent/change_summary.hpp"
#include "velmora/ai/agent/image_budget.hpp"
#include "velmora/ai/agent/loop_helpers.hpp"
#include "velmora/ai/agent/system_prompt.hpp"
#include "velmora/ai/schema/tool_spec.hpp"
#include "velmora/ai/wire/decode.hpp"

namespace velmora::ai {

using core::Json;

bool host_tool_name_is_valid(std::string_view name) {
  static constexpr std::string_view kNamespaces[] = {"app",    "job",    "media",   "project",
                                                     "system", "python", "analysis"};
  const std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return false;
  const std::string_view ns = name.substr(0, underscore);
  if (std::find(std::begin(kNamespaces), std::end(kNamespaces), ns) == std::end(kNamespaces)) {
    return false;
  }
  for (const char c : name.substr(underscore)) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string tool_result_summary(const std::string& text) {
  const std::string_view line = utf8::trim(std::string_view(text).substr(0, text.find('\n')));
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < line.size() && chars < 120) {
    std::size_t len = 1;
    utf8::decode_at(line, i, len);
    i += len;
    ++chars;
  }
  std::string out(line.substr(0, i));
  if (i < line.size()) out.append("\xE2\x80\xA6");
  return out;
}

namespace {

struct KeptTool {
  std::string name;
  ToolAccess access = ToolAccess::ReadOnly;
  bool sense = false;
};

class Run {
 public:
  Run(Provider& provider, ProjectHost& host, ToolHost& tools, const EditorContext& editor,
      const AgentInstructions& instructions, const AgentLimits& limits, const core::CancelToken& cancel,
      const AgentEventSink& events)
      : provider_(provider),
        host_(host),
        tools_(tools),
        editor_(editor),
        instructions_(instructions),
        limits_(limits),
        cancel_(cancel),
        events_(events) {}

  AgentRunOutcome run(std::span<const ChatMessage> history, const std::string& prompt) {
    const ProjectContext initial = host_.state();
    build_tool_list();
    std::string system = agent_system_prompt(initial, editor_, instructions_);
    append_tool_paragraphs(system);

    messages_.push_back(SystemMessage{std::move(system)});
    messages_.insert(messages_.end(), history.begin(), history.end());
    start_ = messages_.size();
    messages_.push_back(UserMessage{prompt, {}});
    reported_ = messages_.size();

    if (!limits_.dry_run) host_.begin_phase();

    while (true) {
      if (turns_ >= limits_.max_turns) return finish({});
      trim_conversation_images(messages_, limits_.max_images, limits_.request_budget_bytes);
      ++turns_;
      report_images();
      auto turn = provider_.stream_turn(TurnRequest{messages_, tool_list_}, cancel_,
                                        [this](const StreamDelta& d) { forward(d); });
      if (!turn) {
        const ProviderError& e = turn.error();
        return abort(e.kind() == ProviderError::Kind::Cancelled ? std::string(texts::kCancelled)
                                                                 : e.display());
      }
      if (turn->tool_calls.empty()) {
        if (turn->stop == StopReason::Length) return abort(std::string(texts::kOutOfTokens));
        return finish(std::move(turn->text));
      }
      messages_.push_back(AssistantMessage{turn->text, turn->tool_calls});
      for (const ToolCall& call : turn->tool_calls) {
        if (auto reason = carry_out(call)) return abort(std::move(*reason));
      }
      if (edit_cap_hit_) {
        return finish(texts::edit_cap_final_text(limits_.max_edits, edits_.size()));
      }
      if (turns_ == limits_.max_turns) {
        return abort(texts::turn_cap_reason(limits_.max_turns));
      }
    }
  }

 private:
  void build_tool_list() {
    tool_list_ = wire_tool_specs();
    tool_list_.push_back(describe_project_tool_spec());
    if (!instructions_.skills.empty()) tool_list_.push_back(read_skill_tool_spec());
    tool_list_.push_back(ToolSpec{"commit_progress", std::string(texts::kCommitProgressDescription),
                                  Json{{"type", "object"}, {"properties", Json::object()}}});
    std::set<std::string> names;
    for (const ToolSpec& t : tool_list_) names.insert(t.name);
    for (HostToolSpec& s : host_.sense_specs()) {
      if (s.access != ToolAccess::ReadOnly || !host_tool_name_is_valid(s.spec.name) ||
          !names.insert(s.spec.name).second) {
        continue;
      }
      kept_.push_back(KeptTool{s.spec.name, s.access, true});
      tool_list_.push_back(std::move(s.spec));
    }
    for (HostToolSpec& h : tools_.specs()) {
      if (!host_tool_name_is_valid(h.spec.name) || !names.insert(h.spec.name).second) continue;
      kept_.push_back(KeptTool{h.spec.name, h.access, false});
      tool_list_.push_back(std::move(h.spec));
    }
  }

  void append_tool_paragraphs(std::string& system) const {
    if (kept_.empty()) return;
    system.append("\n\n").append(texts::kHostToolsParagraph);
    std::string senses;
    for (const KeptTool& k : kept_) {
      if (!k.sense) continue;
      if (!senses.empty()) senses.append(", ");
      senses.append(k.name);
    }
    if (!senses.empty()) {
      system.append("\n\n").append(texts::kSensesParagraphStart).append(senses).append(texts::kSensesParagraphEnd);
    }
  }

  void forward(const StreamDelta& d) { forward_stream_delta(events_, d); }

  void report_images() {
    for (std::size_t i = reported_; i < messages_.size(); ++i) {
      if (const auto* tool = std::get_if<ToolMessage>(&messages_[i])) {
        for (const ImageAttachment& img : tool->images) events_(agent_event::Image{img});
      }
    }
    reported_ = messages_.size();
  }

  void answer(const ToolCall& call, std::string content, std::vector<ImageAttachment> images = {}) {
    messages_.push_back(ToolMessage{call.id, std::move(content), std::move(images)});
  }

  void answer_output(const ToolCall& call, ToolOutput output) {
    std::string content = output.text.empty() ? std::string(texts::kEmptyToolOutput) : std::move(output.text);
    trim_images_to_budget(content, output.images, limits_.max_images, limits_.request_budget_bytes);
    events_(agent_event::ToolFinished{call.name, tool_result_summary(content)});
    answer(call, std::move(content), std::move(output.images));
  }

  const KeptTool* kept(const std::string& name) const {
    for (const KeptTool& k : kept_) {
      if (k.name == name) return &k;
    }
    return nullptr;
  }

  // Carries out one call; an abort reason when the run must end.
  std::optional<std::string> carry_out(const ToolCall& call) {
    if (call.name == "describe_project") {
      describe_ids_.insert(call.id);
      answer(call, core::json_write_compact(project_state_document(host_.state(), editor_)));
      return std::nullopt;
    }
    if (call.name == "commit_progress") {
      const std::uint64_t last = phase_ends_.empty() ? 0 : phase_ends_.back();
      if (edits_.size() <= last) {
        answer(call, std::string(texts::kNothingToCommit));
      } else {
        phase_ends_.push_back(edits_.size());
        answer(call, texts::committed_phase_text(phase_ends_.size(), edits_.size() - last));
      }
      return std::nullopt;
    }
    if (call.name == "read_skill" && !instructions_.skills.empty()) {
      answer(call, read_skill_answer(instructions_.skills, call.arguments));
      return std::nullopt;
    }
    if (const KeptTool* k = kept(call.name)) return carry_out_host(call, *k);
    carry_out_edit(call);
    return std::nullopt;
  }

  std::optional<std::string> carry_out_host(const ToolCall& call, const KeptTool& tool) {
    if (++host_calls_ > limits_.max_host_calls) {
      return texts::host_call_cap_reason(limits_.max_host_calls);
    }
    if (tool.sense) {
      auto out = host_.run_sense(call.name, call.arguments, cancel_);
      if (!out) {
        answer(call, std::string(texts::kRejected) + out.error());
      } else {
        answer_output(call, std::move(*out));
      }
      return std::nullopt;
    }
    if (auto refusal = host_.needs_reconcile(call.name, call.arguments)) {
      answer(call, std::string(texts::kRejected) + *refusal);
      return std::nullopt;
    }
    if (auto refusal = tools_.approve(call.name, call.arguments, tool.access, cancel_)) {
      answer(call, std::string(texts::kRejected) + *refusal);
      return std::nullopt;
    }
    auto out = tools_.execute(call.name, call.arguments, cancel_);
    if (auto failure = host_.reconcile(call.name, call.arguments, out)) {
      return texts::reconcile_failed_reason(call.name, *failure);
    }
    if (!out) {
      answer(call, std::string(texts::kRejected) + out.error());
    } else {
      answer_output(call, std::move(*out));
    }
    return std::nullopt;
  }

  void carry_out_edit(const ToolCall& call) {
    if (++edit_calls_ > limits_.max_edits) {
      edit_cap_hit_ = true;
      answer(call, texts::edit_cap_rejection(limits_.max_edits));
      return;
    }
    auto command = wire_command_from_tool_call(call.name, call.arguments);
    if (!command) {
      answer(call, std::string(texts::kRejected) + command.error());
      return;
    }
    std::optional<ActionOutcome> created;
    if (limits_.dry_run) {
      if (auto refusal = host_.validate(*command)) {
        answer(call, std::string(texts::kRejected) + *refusal);
        return;
      }
    } else {
      auto applied = host_.apply(*command);
      if (!applied) {
        answer(call, std::string(texts::kRejected) + applied.error());
        return;
      }
      created = *applied;
    }
    AppliedEdit edit{std::move(*command), {}};
    edit.summary = agent_change_summary(edit.command, created);
    events_(agent_event::EditApplied{edit});
    const std::string reply =
        std::string(limits_.dry_run ? texts::kValidated : texts::kApplied) + edit.summary;
    edits_.push_back(std::move(edit));
    answer(call, reply);
  }

  AgentRunOutcome abort(std::string reason) {
    if (!limits_.dry_run) host_.rollback_phase();
    AgentRunOutcome out;
    out.edits = std::move(edits_);
    out.status = RunStatus{RunStatus::Kind::Aborted, std::move(reason)};
    return out;
  }

  AgentRunOutcome finish(std::string final_text) {
    AgentRunOutcome out;
    out.history.assign(std::make_move_iterator(messages_.begin() + static_cast<std::ptrdiff_t>(start_)),
                       std::make_move_iterator(messages_.end()));
    if (!final_text.empty()) out.history.push_back(AssistantMessage{final_text, {}});
    for (ChatMessage& m : out.history) {
      if (auto* tool = std::get_if<ToolMessage>(&m)) {
        if (describe_ids_.count(tool->call_id) != 0) tool->content = std::string(texts::kDescribeOmitted);
        history_images_to_markers(tool->content, tool->images);
      } else if (auto* user = std::get_if<UserMessage>(&m)) {
        history_images_to_markers(user->text, user->images);
      }
    }
    if (!limits_.dry_run) host_.commit_phase();
    out.final_text = std::move(final_text);
    out.edits = std::move(edits_);
    out.phase_ends = std::move(phase_ends_);
    out.status.kind = limits_.dry_run ? RunStatus::Kind::Validated : RunStatus::Kind::Completed;
    return out;
  }

  Provider& provider_;
  ProjectHost& host_;
  ToolHost& tools_;
  const EditorContext& editor_;
  const AgentInstructions& instructions_;
  const AgentLimits& limits_;
  const core::CancelToken& cancel_;
  const AgentEventSink& events_;

  std::vector<ToolSpec> tool_list_;
  std::vector<KeptTool> kept_;
  std::vector<ChatMessage> messages_;
  std::size_t start_ = 0;
  std::size_t reported_ = 0;
  std::uint64_t turns_ = 0;
  std::uint64_t edit_calls_ = 0;
  std::uint64_t host_calls_ = 0;
  bool edit_cap_hit_ = false;
  std::vector<AppliedEdit> edits_;
  std::vector<std::uint64_t> phase_ends_;
  std::set<std::string> describe_ids_;
};

}  // namespace

AgentRunOutcome agent_run_prompt(Provider& provider, ProjectHost& host, ToolHost& tools,
                                 const EditorContext& editor,
                                 const AgentInstructions& instructions,
                                 std::span<const ChatMessage> history, const std::string& prompt,
                                 const AgentLimits& limits, const core::CancelToken& cancel,
                                 const AgentEventSink& events) {
  Run run(provider, host, tools, editor, instructions, limits, cancel, events);
  return run.run(history, prompt);
}

}  // namespace velmora::ai
