// Rollback of the multi-step edits (freeze frame, extract audio).

#include "steps.hpp"

#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::engine {

void roll_back_changes(EditContext& ctx, std::vector<StepPtr>& done, const EngineError& failure,
                       std::string_view target, std::string_view rollback_failed) {
  while (!done.empty()) {
    StepPtr inverse = std::move(done.back());
    done.pop_back();
    auto undone = apply_step(std::move(inverse), ctx);
    if (!undone) {
      core::log_error(target, core::fill(rollback_failed, {failure.display(), undone.error().display()}));
      ctx.partial_change = true;
      done.clear();
      return;
    }
  }
}

}  // namespace velmora::engine
