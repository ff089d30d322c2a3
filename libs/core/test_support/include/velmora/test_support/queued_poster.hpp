// A UiPoster for tests: posted closures wait until the test runs them on its own thread (the test
// plays the UI thread); posting works from any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "velmora/core/ui_poster.hpp"

namespace velmora::test_support {

class QueuedPoster final : public core::UiPoster {
 public:
  core::Result<void, std::string> post(std::function<void()> closure) override {
    std::lock_guard lock(mutex_);
    if (closed) return core::err(std::string("event loop ended"));
    queue_.push_back(std::move(closure));
    return {};
  }
  // Runs every closure posted so far (and those they post), in order; how many ran.
  std::size_t run_all() {
    std::size_t n = 0;
    for (;;) {
      std::function<void()> next;
      {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return n;
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      next();
      ++n;
    }
  }
  // Runs posted closures until `done` holds (checked after each batch) or the time is up.
  bool pump_until(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(60'000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      run_all();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Set by a test to play an event loop that has ended.
  bool closed = false;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace velmora::test_support
