#include "velmora/engine/history.hpp"

#include <algorithm>

#include "velmora/core/log.hpp"
#include "texts.hpp"

namespace velmora::engine {

EngineResult<StepPtr> apply_step(StepPtr step, EditContext& ctx) {
  auto result = step->apply(ctx);
  step.reset();
  return result;
}

EngineResult<StepPtr> CompoundStep::apply(EditContext& ctx) {
  std::vector<StepPtr> inverses;
  inverses.reserve(members_.size());
  while (!members_.empty()) {
    StepPtr member = std::move(members_.back());
    members_.pop_back();
    auto result = apply_step(std::move(member), ctx);
    if (result) {
      inverses.push_back(std::move(result).value());
      continue;
    }
    // Take back what this application already did, newest first.
    while (!inverses.empty()) {
      StepPtr inverse = std::move(inverses.back());
      inverses.pop_back();
      if (!apply_step(std::move(inverse), ctx)) {
        core::log_error(texts::kTargetAction, texts::kCompoundRollbackFailed);
        ctx.partial_change = true;
        break;
      }
    }
    members_.clear();
    return core::err(std::move(result).error());
  }
  return StepPtr(std::make_unique<CompoundStep>(std::move(inverses)));
}

History::History(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

void History::record(StepPtr step) {
  if (group_) {
    group_->push_back(std::move(step));
    return;
  }
  push_undo(std::move(step));
  redo_.clear();
}

void History::push_undo(StepPtr step) {
  if (undo_.size() >= limit_) undo_.pop_front();
  undo_.push_back(std::move(step));
}

void History::push_redo(StepPtr step) {
  if (redo_.size() >= limit_) redo_.pop_front();
  redo_.push_back(std::move(step));
}

void History::clear() {
  undo_.clear();
  redo_.clear();
  group_.reset();
}

void History::begin_group() {
  if (!group_) group_.emplace();
}

void History::commit_group() {
  auto group = take_group();
  if (!group || group->empty()) return;
  if (group->size() == 1) {
    record(std::move(group->front()));
    return;
  }
  record(std::make_unique<CompoundStep>(std::move(*group)));
}

std::optional<std::vector<StepPtr>> History::take_group() {
  auto group = std::move(group_);
  group_.reset();
  return group;
}

StepPtr History::pop_undo() {
  if (undo_.empty()) return nullptr;
  StepPtr step = std::move(undo_.back());
  undo_.pop_back();
  return step;
}

StepPtr History::pop_redo() {
  if (redo_.empty()) return nullptr;
  StepPtr step = std::move(redo_.back());
  redo_.pop_back();
  return step;
}

}  // namespace velmora::engine
