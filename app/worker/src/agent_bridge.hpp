#pragma once
// Replaying the assistant's plan onto the open project: phase by phase, each phase one undo step
// (a failing step rolls its phase back whole; earlier phases stay), with the ids the sandbox
// invented rewritten to the ids the open project assigned.

#include <cstddef>
#include <string>
#include <string_view>

#include "velmora/engine/engine.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::worker {

PlanResult agent_bridge_apply_plan(engine::Engine& engine, const AgentPlan& plan, const PublishContext& ctx);

// "step s/S: <failure> — <what stays>", with "phase p/P " before the step when the plan has two
// or more phases (numbers 1-based).
std::string agent_plan_failure_text(std::size_t phase, std::size_t phases, std::size_t step, std::size_t steps,
                                    std::string_view failure);

}  // namespace velmora::worker
