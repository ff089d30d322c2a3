// Rollback of the multi-step edits (freeze frame, extract audio).

#include "steps.hpp"

#include "velmora/core/log.hpp"

namespace velmora::engine {

void roll_back_changes(EditContext& ctx, std::vector<StepPtr>& done, const EngineError& failure,
                       std::string_view target, std::string_view prefix) {
  while (!done.empty()) {
    StepPtr inverse = std::move(done.back());
    done.pop_back();
    auto undone = apply_step(std::move(inverse), ctx);
    if (!undone) {
      std::string message(prefix);
      message += failure.display();
      message += ": ";
      message += undone.error().display();
      core::log_error(target, message);
      ctx.partial_change = true;
      done.clear();
      return;
    }
  }
}

}  // namespace velmora::engine
