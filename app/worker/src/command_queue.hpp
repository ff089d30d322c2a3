#pragma once
// The worker's end of its command channel, with the one thing the channel lacks: an emptiness
// test (a command taken to look is kept for the next take).

#include <chrono>
#include <optional>

#include "velmora/worker/command.hpp"

namespace velmora::worker {

class CommandQueue {
 public:
  explicit CommandQueue(CommandReceiver rx) : rx_(std::move(rx)) {}

  // True when no command waits right now (a disconnected channel counts as empty).
  bool empty() {
    if (peeked_) return false;
    auto got = rx_.try_recv();
    if (!got) return true;
    peeked_.emplace(std::move(got).value());
    return false;
  }
  // The next command if one waits now.
  std::optional<PreviewCommand> try_take() {
    if (empty()) return std::nullopt;
    return take_peeked();
  }
  // Waits for a command until `deadline` (or forever); nothing on time-out or disconnection,
  // which `disconnected()` then tells apart.
  std::optional<PreviewCommand> take(std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (peeked_) return take_peeked();
    if (!deadline) {
      auto got = rx_.recv();
      disconnected_ = !got.has_value();
      return got;
    }
    auto got = rx_.recv_until(*deadline);
    if (got) return std::move(got).value();
    disconnected_ = got.error() == core::RecvError::Disconnected;
    return std::nullopt;
  }
  bool disconnected() const noexcept { return disconnected_; }

 private:
  PreviewCommand take_peeked() {
    PreviewCommand c = std::move(*peeked_);
    peeked_.reset();
    return c;
  }
  CommandReceiver rx_;
  std::optional<PreviewCommand> peeked_;
  bool disconnected_ = false;
};

}  // namespace velmora::worker
