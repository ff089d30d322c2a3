#pragma once
// The assistant's plan: the edits a prompt made in the sandbox, kept for review after a
// "preview before applying" prompt, and carried over to the open project as undoable steps.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velmora/agent/assistant_view.hpp"
#include "velmora/agent/editor_link.hpp"
#include "velmora/ai/agent/conversation.hpp"

namespace velmora::agent {

// The edits of dry-run prompts awaiting review. A plan is pending when `commands` is not empty.
struct PendingPlan {
  std::vector<PlanEntry> commands;
  std::vector<std::uint64_t> phase_ends;  // indices into commands where a committed phase ended
  std::vector<std::string> summaries;     // one line per planned edit: the review card's rows
  std::optional<std::vector<ai::ChatMessage>> history_checkpoint;

  bool pending() const noexcept { return !commands.empty(); }
  void clear();
};

// Cuts the plan at the committed phase boundaries: one batch per committed phase that holds
// edits, plus one for the edits after the last commit. Repeated and out-of-range ends make no
// empty batch.
std::vector<PlanBatch> plan_batches(std::vector<PlanEntry> plan, const std::vector<std::uint64_t>& phase_ends);

// Replays a non-empty plan on the editor (waiting for its answer) and reports the outcome as one
// transcript row: "Applied {} edit{} as one undo step." / "Applied {} edits in {} undo steps.",
// "The editor engine is not responding." or "Could not apply the plan: {}.".
void agent_plan_replay(EditorLink& editor, const AssistantUi& ui, std::vector<PlanEntry> plan,
                       const std::vector<std::uint64_t>& phase_ends);

}  // namespace velmora::agent
