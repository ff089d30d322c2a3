#pragma once
// What the agent loop shares with its surroundings: the events it reports, the limits of one
// prompt, the result of a run, and the four interfaces through which it reaches the outside.
//
//   Provider        the language model (ProviderClient over Chat Completions or Responses)
//   ProjectHost     the sandbox copy of the open project the prompt edits, and its senses
//   ToolHost        the application's own tools (app, jobs, project files, system actions)
//   AgentEventSink  the receiver of the loop's events (the assistant panel)
//
// Every operation is called on the thread that runs the prompt, one at a time. The cancel flag
// is the only state shared with other threads; the loop never reads it itself but hands it to
// the provider, the senses and the host tools.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velmora/ai/agent/conversation.hpp"
#include "velmora/ai/agent/project_context.hpp"
#include "velmora/ai/extend/skills.hpp"
#include "velmora/ai/providers/provider_error.hpp"
#include "velmora/ai/schema/tool_spec.hpp"
#include "velmora/ai/wire/commands.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai {

// What an applied edit created, as far as the loop and the change summaries read the editor's
// report: a new clip, track or marker with its id, or anything else.
struct ActionOutcome {
  enum class Kind : std::uint8_t { Other, NewClip, NewTrack, NewMarker };
  Kind kind = Kind::Other;
  std::uint64_t id = 0;
};

struct AppliedEdit {
  WireCommand command;
  std::string summary;
};

namespace agent_event {
struct TextDelta {
  std::string text;
};
struct ReasoningDelta {
  std::string text;
};
struct EditApplied {
  AppliedEdit edit;
};
struct ToolFinished {
  std::string tool;
  std::string summary;
};
struct Image {
  ImageAttachment image;
};
}  // namespace agent_event

using AgentEvent = std::variant<agent_event::TextDelta, agent_event::ReasoningDelta,
                                agent_event::EditApplied, agent_event::ToolFinished,
                                agent_event::Image>;

// Called synchronously on the loop's thread; must return promptly.
using AgentEventSink = std::function<void(AgentEvent)>;

struct AgentLimits {
  std::uint64_t max_edits = 200;
  std::uint64_t max_host_calls = 25;
  std::uint64_t max_turns = 1000;
  std::uint64_t max_images = 200;
  std::uint64_t request_budget_bytes = 25165824;  // 24 MiB
  bool dry_run = false;  // validate edit commands only; leave the sandbox's phase untouched
};

struct RunStatus {
  enum class Kind : std::uint8_t { Completed, Validated, Aborted };
  Kind kind = Kind::Completed;
  std::string reason;  // Aborted only; "cancelled" exactly when the user stopped the prompt
  friend bool operator==(const RunStatus&, const RunStatus&) = default;
};

struct AgentRunOutcome {
  std::string final_text;
  std::vector<AppliedEdit> edits;
  std::vector<std::uint64_t> phase_ends;
  std::vector<ChatMessage> history;
  RunStatus status;
};

enum class ToolAccess : std::uint8_t { ReadOnly = 0, Workspace = 1, System = 2 };

struct HostToolSpec {
  ToolSpec spec;
  ToolAccess access = ToolAccess::ReadOnly;
};

struct ToolOutput {
  std::string text;
  std::vector<ImageAttachment> images;
};

struct AgentInstructions {
  std::string rules;          // the joined rules text, possibly empty
  std::vector<Skill> skills;  // sorted by id
};

// Whether `name` is "{namespace}_{tool}" with a known namespace (app, job, media, project,
// system, python, analysis) and only lower-case ASCII letters, digits and "_" after it.
bool host_tool_name_is_valid(std::string_view name);

class Provider {
 public:
  virtual ~Provider() = default;
  // Streams one model turn; calls on_delta for every piece of text before it returns. A set
  // cancel flag ends it with ProviderError Cancelled.
  virtual core::Result<ModelTurn, ProviderError> stream_turn(const TurnRequest& request,
                                                             const core::CancelToken& cancel,
                                                             const DeltaCallback& on_delta) = 0;
};

class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  virtual ProjectContext state() = 0;
  virtual std::vector<HostToolSpec> sense_specs() = 0;
  virtual core::Result<ToolOutput, std::string> run_sense(const std::string& name,
                                                          const core::Json& arguments,
                                                          const core::CancelToken& cancel) = 0;
  // A message: the host tool must not run now.
  virtual std::optional<std::string> needs_reconcile(const std::string& name,
                                                     const core::Json& arguments) = 0;
  // After every host tool call that ran; a message aborts the run.
  virtual std::optional<std::string> reconcile(
      const std::string& name, const core::Json& arguments,
      const core::Result<ToolOutput, std::string>& result) = 0;
  virtual core::Result<ActionOutcome, std::string> apply(const WireCommand& command) = 0;
  virtual std::optional<std::string> validate(const WireCommand& command) = 0;
  virtual void begin_phase() = 0;
  virtual void commit_phase() = 0;
  virtual void rollback_phase() = 0;
};

class ToolHost {
 public:
  virtual ~ToolHost() = default;
  virtual std::vector<HostToolSpec> specs() = 0;
  // Nothing: the call may run; a message refuses it (for example the user's decline).
  virtual std::optional<std::string> approve(const std::string& name, const core::Json& arguments,
                                             ToolAccess access, const core::CancelToken& cancel) = 0;
  virtual core::Result<ToolOutput, std::string> execute(const std::string& name,
                                                        const core::Json& arguments,
                                                        const core::CancelToken& cancel) = 0;
};

}  // namespace velmora::ai
