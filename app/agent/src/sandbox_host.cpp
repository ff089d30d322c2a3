// The sandbox project host.

#include "velmora/agent/sandbox_host.hpp"
#include "texts.hpp"

#include "fmt.hpp"
#include "velmora/agent/senses.hpp"
#include "velmora/agent/tool_specs.hpp"
#include "velmora/ai/agent/project_snapshot.hpp"
#include "velmora/ai/extend/agent_folder.hpp"
#include "velmora/ai/validate/validate.hpp"

namespace velmora::agent {

using core::fill;

bool is_project_tool(std::string_view name) {
  return ai::tool_name_namespace(name) == "project" && name != "project_list_drafts";
}

SandboxProjectHost::SandboxProjectHost(EditorLink* editor, engine::Engine& engine, std::vector<PlanEntry>& plan,
                                       VisionState& vision, double playhead_seconds)
    : editor_(editor), engine_(engine), plan_(plan), vision_(vision), playhead_seconds_(playhead_seconds) {}

ai::ProjectContext SandboxProjectHost::state() { return ai::project_context_snapshot(engine_.project()); }

std::vector<ai::HostToolSpec> SandboxProjectHost::sense_specs() { return media_sense_tool_specs(); }

core::Result<ai::ToolOutput, std::string> SandboxProjectHost::run_sense(const std::string& name, const core::Json& arguments,
                                                                        const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kSenseCancelledBefore));
  auto out = run_media_sense(vision_, engine_.project(), name, arguments, playhead_seconds_);
  if (out && cancel.is_cancelled()) return core::err(std::string(texts::kSenseCancelledDuring));
  return out;
}

std::optional<std::string> SandboxProjectHost::needs_reconcile(const std::string& name, const core::Json&) {
  if (!is_project_tool(name) || plan_.empty()) return std::nullopt;
  return fill(
      "{} cannot run while timeline edits are staged; project operations must happen before staged edits, or after the user "
      "applies or discards the pending plan",
      {name});
}

std::optional<std::string> SandboxProjectHost::reconcile(const std::string& name, const core::Json&,
                                                         const core::Result<ai::ToolOutput, std::string>&) {
  if (!is_project_tool(name)) return std::nullopt;
  std::optional<models::Project> snapshot = editor_ != nullptr ? editor_->snapshot_project() : std::nullopt;
  if (!snapshot) {
    return fill(
        "could not reconcile the agent sandbox after project host call '{}': the editor engine did not reply with a live "
        "project snapshot",
        {name});
  }
  plan_.clear();
  engine_.replace_project(std::move(*snapshot));
  engine_.begin_history_group();
  return std::nullopt;
}

core::Result<ai::ActionOutcome, std::string> SandboxProjectHost::apply(const ai::WireCommand& command) {
  auto action = ai::validate_wire_command(command, engine_.project());
  if (!action) return core::err(std::move(action).error());
  auto event = engine_.apply(std::move(*action));
  if (!event) return core::err(event.error().display());
  if (event->kind != engine::EngineEventKind::Edited) return core::err(fill(texts::kUnexpectedOutcome, {event->debug()}));
  PlanEntry entry{kPlanCreatedNothing, 0, command};
  ai::ActionOutcome outcome;
  switch (event->change.kind) {
    case engine::EditChangeKind::Created:
      entry.kind = kPlanCreatedClip;
      outcome.kind = ai::ActionOutcome::Kind::NewClip;
      break;
    case engine::EditChangeKind::CreatedTrack:
      entry.kind = kPlanCreatedTrack;
      outcome.kind = ai::ActionOutcome::Kind::NewTrack;
      break;
    case engine::EditChangeKind::CreatedMarker:
      entry.kind = kPlanCreatedMarker;
      outcome.kind = ai::ActionOutcome::Kind::NewMarker;
      break;
    default: break;
  }
  if (entry.kind != kPlanCreatedNothing) {
    entry.created_id = event->change.id;
    outcome.id = event->change.id;
  }
  plan_.push_back(std::move(entry));
  return outcome;
}

std::optional<std::string> SandboxProjectHost::validate(const ai::WireCommand& command) {
  auto action = ai::validate_wire_command(command, engine_.project());
  if (!action) return std::move(action).error();
  return std::nullopt;
}

void SandboxProjectHost::begin_phase() { engine_.begin_history_group(); }
void SandboxProjectHost::commit_phase() { engine_.commit_history_group(); }
void SandboxProjectHost::rollback_phase() { engine_.rollback_history_group(); }

}  // namespace velmora::agent
