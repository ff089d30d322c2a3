#pragma once
// In-process stand-ins for the loop's four interfaces: a scripted provider, a sandbox project
// host that keeps a tiny timeline, a tool host, and an event recorder.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "velmora/ai/agent/host.hpp"

namespace velmora::ai::testing {

inline ImageAttachment image(std::string label, std::size_t bytes = 3) {
  return ImageAttachment{"image/png", std::move(label),
                         std::make_shared<const std::vector<std::uint8_t>>(bytes, std::uint8_t{7})};
}

inline ToolCall call(std::string id, std::string name, core::Json args = core::Json::object()) {
  return ToolCall{std::move(id), std::move(name), std::move(args)};
}

inline ModelTurn calls_turn(std::vector<ToolCall> calls, StopReason stop = StopReason::ToolCalls) {
  ModelTurn t;
  t.tool_calls = std::move(calls);
  t.stop = stop;
  return t;
}

inline ModelTurn text_turn(std::string text, StopReason stop = StopReason::Stop) {
  ModelTurn t;
  t.text = std::move(text);
  t.stop = stop;
  return t;
}

// Answers each turn with the next scripted result (the last one repeats); records what it saw.
class ScriptedProvider final : public Provider {
 public:
  std::deque<core::Result<ModelTurn, ProviderError>> script;
  std::vector<std::vector<ChatMessage>> seen;
  std::vector<std::vector<std::string>> tool_names;
  std::vector<std::string> deltas_to_send;

  core::Result<ModelTurn, ProviderError> stream_turn(const TurnRequest& request,
                                                     const core::CancelToken& cancel,
                                                     const DeltaCallback& on_delta) override {
    seen.emplace_back(request.messages.begin(), request.messages.end());
    std::vector<std::string> names;
    for (const ToolSpec& t : request.tools) names.push_back(t.name);
    tool_names.push_back(std::move(names));
    if (cancel.is_cancelled()) return core::err(ProviderError::cancelled());
    for (const std::string& d : deltas_to_send) on_delta(StreamDelta{StreamDelta::Kind::Text, d});
    auto next = script.front();
    if (script.size() > 1) script.pop_front();
    return next;
  }
};

class FakeProjectHost final : public ProjectHost {
 public:
  std::vector<std::string> calls;  // operation names in call order
  std::vector<HostToolSpec> senses;
  std::function<core::Result<ToolOutput, std::string>(const std::string&)> sense_result =
      [](const std::string&) { return core::Result<ToolOutput, std::string>(ToolOutput{"sensed", {}}); };
  std::optional<std::string> reconcile_refusal;
  std::optional<std::string> reconcile_failure;
  std::optional<std::string> apply_refusal;
  ProjectContext project;
  std::uint64_t next_id = 1;

  ProjectContext state() override {
    calls.push_back("state");
    return project;
  }
  std::vector<HostToolSpec> sense_specs() override {
    calls.push_back("sense_specs");
    return senses;
  }
  core::Result<ToolOutput, std::string> run_sense(const std::string& name, const core::Json&,
                                                  const core::CancelToken&) override {
    calls.push_back("run_sense " + name);
    return sense_result(name);
  }
  std::optional<std::string> needs_reconcile(const std::string& name, const core::Json&) override {
    calls.push_back("needs_reconcile " + name);
    return reconcile_refusal;
  }
  std::optional<std::string> reconcile(const std::string& name, const core::Json&,
                                       const core::Result<ToolOutput, std::string>&) override {
    calls.push_back("reconcile " + name);
    return reconcile_failure;
  }
  core::Result<ActionOutcome, std::string> apply(const WireCommand& command) override {
    calls.push_back("apply " + std::string(wire_tool_name(command)));
    if (apply_refusal) return core::err(*apply_refusal);
    if (const auto* add = std::get_if<AddTrack>(&command)) {
      TrackContext t;
      t.id = next_id++;
      t.kind = "video";
      t.name = add->name;
      project.tracks.push_back(t);
      return ActionOutcome{ActionOutcome::Kind::NewTrack, t.id};
    }
    if (const auto* clip = std::get_if<AddClip>(&command)) {
      for (TrackContext& t : project.tracks) {
        if (t.id != clip->track) continue;
        ClipContext c;
        c.id = next_id++;
        c.start_seconds = clip->start;
        c.duration_seconds = clip->source_duration;
        c.content.kind = ClipContent::Kind::Media;
        c.content.media = clip->media;
        t.clips.push_back(c);
        return ActionOutcome{ActionOutcome::Kind::NewClip, c.id};
      }
      return core::err("track " + std::to_string(clip->track) + " does not exist");
    }
    return ActionOutcome{};
  }
  std::optional<std::string> validate(const WireCommand& command) override {
    calls.push_back("validate " + std::string(wire_tool_name(command)));
    return apply_refusal;
  }
  void begin_phase() override { calls.push_back("begin_phase"); }
  void commit_phase() override { calls.push_back("commit_phase"); }
  void rollback_phase() override { calls.push_back("rollback_phase"); }
};

class FakeToolHost final : public ToolHost {
 public:
  std::vector<std::string> calls;
  std::vector<HostToolSpec> tools;
  std::optional<std::string> refusal;
  core::Result<ToolOutput, std::string> result = ToolOutput{"done", {}};

  std::vector<HostToolSpec> specs() override {
    calls.push_back("specs");
    return tools;
  }
  std::optional<std::string> approve(const std::string& name, const core::Json&, ToolAccess access,
                                     const core::CancelToken&) override {
    calls.push_back("approve " + name + " " + std::to_string(static_cast<int>(access)));
    return refusal;
  }
  core::Result<ToolOutput, std::string> execute(const std::string& name, const core::Json&,
                                                const core::CancelToken&) override {
    calls.push_back("execute " + name);
    return result;
  }
};

struct EventLog {
  std::vector<AgentEvent> events;
  AgentEventSink sink() {
    return [this](AgentEvent e) { events.push_back(std::move(e)); };
  }
  template <class T>
  std::vector<T> of() const {
    std::vector<T> out;
    for (const AgentEvent& e : events) {
      if (const T* v = std::get_if<T>(&e)) out.push_back(*v);
    }
    return out;
  }
};

inline HostToolSpec host_tool(std::string name, ToolAccess access = ToolAccess::ReadOnly) {
  return HostToolSpec{ToolSpec{std::move(name), "d", core::Json{{"type", "object"}}}, access};
}

// The text of the Tool entries, in order, of a conversation.
inline std::vector<std::string> tool_answers(const std::vector<ChatMessage>& messages) {
  std::vector<std::string> out;
  for (const ChatMessage& m : messages) {
    if (const auto* t = std::get_if<ToolMessage>(&m)) out.push_back(t->content);
  }
  return out;
}

}  // namespace velmora::ai::testing
