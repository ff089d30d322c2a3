#pragma once
// Undo by steps: every successful edit hands the history one owned UndoStep that knows how to
// bring the project back and, applied, returns the step that goes forward again. The history
// keeps two bounded lists (undo, redo) and an optional open group whose steps commit as one entry.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "velmora/engine/error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::engine {

class History;

// What an action or a step may change. `partial_change` is raised by an edit that failed after
// changing the project and could not take the change back, so the engine still counts the
// project as changed.
struct EditContext {
  models::Project& project;
  std::optional<std::filesystem::path>& bound_path;
  History& history;
  bool partial_change = false;
};

class UndoStep;
using StepPtr = std::unique_ptr<UndoStep>;

class UndoStep {
 public:
  virtual ~UndoStep() = default;
  // Changes the project and returns the step that reverses this change. Called only through
  // apply_step, which releases the step afterwards, whether it succeeded or not.
  virtual EngineResult<StepPtr> apply(EditContext& ctx) = 0;
};

// Applies and consumes a step.
EngineResult<StepPtr> apply_step(StepPtr step, EditContext& ctx);

// An ordered list of steps in the order their forward changes were made. Applying runs them last
// to first; when one fails, the inverses already made are applied newest first and the member's
// error is returned.
class CompoundStep final : public UndoStep {
 public:
  CompoundStep() = default;
  explicit CompoundStep(std::vector<StepPtr> members) : members_(std::move(members)) {}
  EngineResult<StepPtr> apply(EditContext& ctx) override;
  const std::vector<StepPtr>& members() const noexcept { return members_; }

 private:
  std::vector<StepPtr> members_;
};

class History {
 public:
  // The limit is max(limit, 1); it caps the undo list and the redo list separately.
  explicit History(std::size_t limit);

  // Into the open group when there is one, else onto the undo list (dropping its oldest entry at
  // the limit) while the redo list empties.
  void record(StepPtr step);
  void push_undo(StepPtr step);
  void push_redo(StepPtr step);
  void clear();
  // Opens an empty group unless one is open (a nested begin joins the outer group).
  void begin_group();
  // Closes the group: nothing for an empty one, the step itself for one step, else a
  // CompoundStep of all of them in recording order.
  void commit_group();
  // Closes the group and hands its steps over (oldest first); none when no group was open.
  std::optional<std::vector<StepPtr>> take_group();

  StepPtr pop_undo();
  StepPtr pop_redo();

  std::size_t limit() const noexcept { return limit_; }
  std::size_t undo_len() const noexcept { return undo_.size(); }
  std::size_t redo_len() const noexcept { return redo_.size(); }
  bool group_open() const noexcept { return group_.has_value(); }
  std::size_t group_len() const noexcept { return group_ ? group_->size() : 0; }

 private:
  std::deque<StepPtr> undo_;
  std::deque<StepPtr> redo_;
  std::optional<std::vector<StepPtr>> group_;
  std::size_t limit_;
};

}  // namespace velmora::engine
