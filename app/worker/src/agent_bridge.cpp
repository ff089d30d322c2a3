#include "agent_bridge.hpp"

#include <algorithm>
#include <vector>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "publish.hpp"
#include "texts_worker.hpp"
#include "velmora/ai/validate/validate.hpp"
#include "velmora/ai/wire/remap.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

// The clip a step moves or removes, whose track may be left empty.
std::optional<models::ClipId> clip_leaving_track(const ai::WireCommand& command) {
  if (const auto* c = std::get_if<ai::MoveClip>(&command)) return models::ClipId(c->clip);
  if (const auto* c = std::get_if<ai::RemoveClip>(&command)) return models::ClipId(c->clip);
  if (const auto* c = std::get_if<ai::RippleDelete>(&command)) return models::ClipId(c->clip);
  return std::nullopt;
}

void record_created(ai::SandboxIdMaps& maps, const CreatedEntity& created, const engine::EditChange& change) {
  switch (created.kind) {
    case CreatedKind::Clip:
      if (change.kind == engine::EditChangeKind::Created) maps.clips[created.sandbox_id] = change.id;
      break;
    case CreatedKind::Track:
      if (change.kind == engine::EditChangeKind::CreatedTrack) maps.tracks[created.sandbox_id] = change.id;
      break;
    case CreatedKind::Marker:
      if (change.kind == engine::EditChangeKind::CreatedMarker) maps.markers[created.sandbox_id] = change.id;
      break;
  }
}

// One step: the failure text, or nothing when it applied.
std::optional<std::string> apply_step(engine::Engine& engine, const PlanStep& step, ai::SandboxIdMaps& maps,
                                      std::vector<models::TrackId>& emptied) {
  ai::WireCommand command = step.command;
  ai::remap_sandbox_ids(command, maps);
  std::optional<models::TrackId> leaving;
  if (const auto clip = clip_leaving_track(command)) leaving = models::timeline_track_id_of_clip(engine.project().timeline, *clip);
  auto action = ai::validate_wire_command(command, engine.project());
  if (!action) return std::move(action).error();
  auto applied = engine.apply(std::move(action).value());
  if (!applied) return applied.error().display();
  const engine::EngineEvent& event = applied.value();
  if (event.kind != engine::EngineEventKind::Edited) return core::fill(texts::kPlanUnexpectedOutcome, {event.debug()});
  if (leaving) emptied.push_back(*leaving);
  if (step.created) record_created(maps, *step.created, event.change);
  return std::nullopt;
}

}  // namespace

std::string agent_plan_failure_text(std::size_t phase, std::size_t phases, std::size_t step, std::size_t steps,
                                    std::string_view failure) {
  std::string where = core::fill(texts::kPlanStepPosition, {std::to_string(step), std::to_string(steps)});
  if (phases >= 2) where = core::fill(texts::kPlanPhasePosition, {std::to_string(phase), std::to_string(phases), where});
  std::string stays;
  if (phase <= 1) {
    stays = texts::kPlanNothingApplied;
  } else if (phase == 2) {
    stays = core::fill(texts::kPlanPhaseOneStays, {std::to_string(phases)});
  } else {
    stays = core::fill(texts::kPlanPhasesStay, {std::to_string(phase - 1), std::to_string(phases)});
  }
  return core::fill(texts::kPlanFailure, {where, failure, stays});
}

PlanResult agent_bridge_apply_plan(engine::Engine& engine, const AgentPlan& plan, const PublishContext& ctx) {
  ai::SandboxIdMaps maps;
  std::size_t applied_steps = 0;
  const std::size_t phases = plan.phases.size();
  for (std::size_t p = 0; p < phases; ++p) {
    const auto& steps = plan.phases[p];
    engine.begin_history_group();
    std::vector<models::TrackId> emptied;
    for (std::size_t s = 0; s < steps.size(); ++s) {
      if (auto failure = apply_step(engine, steps[s], maps, emptied)) {
        engine.rollback_history_group();
        publish_project_projection(engine, ctx);
        return core::err(agent_plan_failure_text(p + 1, phases, s + 1, steps.size(), *failure));
      }
      ++applied_steps;
      publish_project_projection(engine, ctx);
    }
    std::sort(emptied.begin(), emptied.end());
    emptied.erase(std::unique(emptied.begin(), emptied.end()), emptied.end());
    for (const models::TrackId track : emptied) remove_emptied_track(engine, track);
    engine.commit_history_group();
  }
  core::log_info(texts::kTargetAgentBridge, texts::kPlanApplied, {{"steps", applied_steps}, {"phases", phases}});
  publish_project_projection(engine, ctx);
  return {};
}

}  // namespace velmora::worker
