// Cutting a plan into undo steps and replaying it through the preview worker.

#include "velmora/agent/plan.hpp"
#include "texts.hpp"

#include <algorithm>

#include "fmt.hpp"
#include "ui_link.hpp"
#include "velmora/core/log.hpp"

namespace velmora::agent {

using core::fill;
using detail::num;

namespace {
}  // namespace

void PendingPlan::clear() {
  commands.clear();
  phase_ends.clear();
  summaries.clear();
  history_checkpoint.reset();
}

std::vector<PlanBatch> plan_batches(std::vector<PlanEntry> plan, const std::vector<std::uint64_t>& phase_ends) {
  std::vector<PlanBatch> batches;
  std::uint64_t end = plan.size();
  for (auto it = phase_ends.rbegin(); it != phase_ends.rend(); ++it) {
    const std::uint64_t b = *it;
    if (b >= end) continue;
    batches.emplace_back(std::make_move_iterator(plan.begin() + static_cast<std::ptrdiff_t>(b)),
                         std::make_move_iterator(plan.begin() + static_cast<std::ptrdiff_t>(end)));
    end = b;
  }
  if (end > 0) {
    batches.emplace_back(std::make_move_iterator(plan.begin()),
                         std::make_move_iterator(plan.begin() + static_cast<std::ptrdiff_t>(end)));
  }
  std::reverse(batches.begin(), batches.end());
  return batches;
}

void agent_plan_replay(EditorLink& editor, const AssistantUi& ui, std::vector<PlanEntry> plan,
                       const std::vector<std::uint64_t>& phase_ends) {
  const std::size_t edits = plan.size();
  std::vector<PlanBatch> batches = plan_batches(std::move(plan), phase_ends);
  const std::size_t steps = batches.size();
  auto answer = editor.apply_agent_plan(std::move(batches));
  std::string kind = "applied";
  std::string row;
  if (!answer) {
    kind = "error";
    row = std::string(texts::kEditorNotResponding);
  } else if (!answer->has_value()) {
    core::log_error(detail::kLogTarget, "agent plan replay failed", {{"error", answer->error()}});
    kind = "error";
    row = fill(texts::kApplyFailed, {answer->error()});
  } else if (steps < 2) {
    row = fill(texts::kAppliedOneStep, {num(edits), edits == 1 ? "" : "s"});
  } else {
    row = fill(texts::kAppliedSteps, {num(edits), num(steps)});
  }
  const bool applied = kind == "applied";
  detail::effect(ui, [kind, row, applied](AssistantView& view) {
    view.append_row(kind, row);
    if (applied) view.show_applied_indicator();
  });
}

}  // namespace velmora::agent
