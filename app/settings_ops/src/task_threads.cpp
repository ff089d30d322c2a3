#include "task_threads.hpp"

#include <system_error>

#include "velmora/core/file_ops.hpp"

namespace velmora::settings_ops::detail {

TaskThreads::~TaskThreads() {
  cancel_.cancel();
  for (Task& t : tasks_) t.thread.join();
}

core::Result<void, std::string> TaskThreads::start(std::function<void(const core::CancelToken&)> task) {
  join_finished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([this, finished, task = std::move(task)] {
      task(cancel_);
      finished->store(true, std::memory_order_release);
    });
    tasks_.push_back({std::move(thread), std::move(finished)});
  } catch (const std::system_error& e) {
    return core::err(core::os_error_text(e.code()));
  }
  return {};
}

void TaskThreads::join_finished() {
  std::erase_if(tasks_, [](Task& t) {
    if (!t.finished->load(std::memory_order_acquire)) return false;
    t.thread.join();
    return true;
  });
}

}  // namespace velmora::settings_ops::detail
