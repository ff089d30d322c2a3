// The start-up and shut-down order.

#include "velmora/session/lifecycle.hpp"

#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::session {

core::Result<void, std::string> Lifecycle::start(std::vector<Stage> stages) {
  for (Stage& stage : stages) {
    core::log_debug(texts::kTargetLifecycle, texts::kLogStageStarting, {{"stage", stage.name}});
    auto started = stage.start ? stage.start() : core::Result<void, std::string>();
    if (!started) {
      std::string message = core::fill(texts::kStageFailed, {stage.name, started.error()});
      stop();
      return core::err(std::move(message));
    }
    started_.push_back(std::move(stage));
  }
  return {};
}

void Lifecycle::stop() {
  while (!started_.empty()) {
    Stage stage = std::move(started_.back());
    started_.pop_back();
    core::log_debug(texts::kTargetLifecycle, texts::kLogStageStopping, {{"stage", stage.name}});
    if (stage.stop) stage.stop();
  }
}

std::vector<std::string> Lifecycle::running() const {
  std::vector<std::string> names;
  for (const Stage& s : started_) names.push_back(s.name);
  return names;
}

}  // namespace velmora::session
