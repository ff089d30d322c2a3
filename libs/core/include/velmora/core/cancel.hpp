#pragma once
// The one cancellation token of Velmora. Its owner keeps it alive for the whole run and hands
// workers a const reference; another thread (the UI, a job registry) calls cancel(). Workers read
// it at their own waiting points and stop with their own "cancelled" result. Once cancelled it
// stays cancelled until its owner resets it before the next run.

#include <atomic>

namespace velmora::core {

class CancelToken {
 public:
  CancelToken() = default;
  CancelToken(const CancelToken&) = delete;
  CancelToken& operator=(const CancelToken&) = delete;

  void cancel() noexcept { cancelled_.store(true, std::memory_order_release); }
  bool is_cancelled() const noexcept { return cancelled_.load(std::memory_order_acquire); }
  // For the owner only, between runs.
  void reset() noexcept { cancelled_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace velmora::core
