#pragma once
// The Qt implementation of core::UiPoster: a worker thread posts a closure, the UI thread runs it
// from its event loop. The closure is queued on the application object and guarded by a weak
// pointer to its UI target, so a closure that arrives after its target (the window, a global) is
// gone does nothing; posting never needs to know the UI's lifetime.
//
//   QtUiPoster poster(&globals.project_state());       // on the UI thread
//   worker_poster = &poster;                            // handed to the worker
//   poster.post([&state, rows] { state.projects()->replace(rows); });   // from the worker

#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"

class QObject;

namespace velmora::bridge {

class QtUiPoster final : public core::UiPoster {
 public:
  // Construct on the UI thread, after the application object exists.
  explicit QtUiPoster(QObject* target);

  // Thread-safe. Fails with core::kNoUiEventLoopText when there is no application object or its
  // event loop has ended; the closure is then dropped unrun.
  core::Result<void, std::string> post(std::function<void()> closure) override;

 private:
  QPointer<QObject> target_;
  std::shared_ptr<std::atomic<bool>> loop_ended_;
};

}  // namespace velmora::bridge
