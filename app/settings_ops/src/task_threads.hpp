#pragma once
// Short-lived threads that each run one task and end. The owner (one thread, the UI's) starts
// them; its destructor cancels the ones still running and waits for them. Finished threads are
// joined at the next start, so the list stays as long as the tasks in flight.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "velmora/core/cancel.hpp"
#include "velmora/core/result.hpp"

namespace velmora::settings_ops::detail {

class TaskThreads {
 public:
  TaskThreads() = default;
  TaskThreads(const TaskThreads&) = delete;
  TaskThreads& operator=(const TaskThreads&) = delete;
  ~TaskThreads();

  // Fails with the system's text when the thread cannot be created.
  core::Result<void, std::string> start(std::function<void(const core::CancelToken&)> task);

 private:
  struct Task {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void join_finished();

  core::CancelToken cancel_;
  std::vector<Task> tasks_;
};

}  // namespace velmora::settings_ops::detail
