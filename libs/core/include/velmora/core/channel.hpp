#pragma once
// Multi-producer, single-consumer channels between worker threads.
//
//   auto [tx, rx] = channel<Command>();        // unbounded
//   auto [tx, rx] = bounded_channel<Frame>(4);  // send blocks while 4 values wait
//   auto [reply_tx, reply_rx] = reply_channel<Answer>();  // one slot, for one answer
//
// Senders are copied freely (each copy counts as a sender); the channel is disconnected for the
// receiver once the last sender is gone and the queue is empty, and for senders once the
// receiver is gone: `send` then hands the value back.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "velmora/core/result.hpp"

namespace velmora::core {

template <class T>
struct SendError {
  T value;  // the value that could not be delivered
};

enum class RecvError { Empty, Timeout, Disconnected };

namespace detail {
template <class T>
struct ChannelState {
  std::mutex mutex;
  std::condition_variable readable;
  std::condition_variable writable;
  std::deque<T> queue;
  std::size_t capacity = 0;  // 0: unbounded
  std::size_t senders = 1;
  bool receiver_alive = true;
};
}  // namespace detail

template <class T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> s) : state_(std::move(s)) {}
  Sender(const Sender& other) : state_(other.state_) {
    if (state_) {
      std::lock_guard lock(state_->mutex);
      ++state_->senders;
    }
  }
  Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
  Sender& operator=(Sender other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~Sender() { release(); }

  // Delivers `value`, waiting for room on a bounded channel; hands it back when the receiver is gone.
  Result<void, SendError<T>> send(T value) const {
    std::unique_lock lock(state_->mutex);
    if (state_->capacity > 0) {
      state_->writable.wait(lock, [&] {
        return !state_->receiver_alive || state_->queue.size() < state_->capacity;
      });
    }
    if (!state_->receiver_alive) return err(SendError<T>{std::move(value)});
    state_->queue.push_back(std::move(value));
    lock.unlock();
    state_->readable.notify_one();
    return {};
  }

  // Delivers without waiting: a full bounded channel hands the value back too.
  Result<void, SendError<T>> try_send(T value) const {
    std::unique_lock lock(state_->mutex);
    if (!state_->receiver_alive ||
        (state_->capacity > 0 && state_->queue.size() >= state_->capacity)) {
      return err(SendError<T>{std::move(value)});
    }
    state_->queue.push_back(std::move(value));
    lock.unlock();
    state_->readable.notify_one();
    return {};
  }

  bool is_connected() const {
    std::lock_guard lock(state_->mutex);
    return state_->receiver_alive;
  }

 private:
  void release() {
    if (!state_) return;
    bool last = false;
    {
      std::lock_guard lock(state_->mutex);
      last = --state_->senders == 0;
    }
    if (last) state_->readable.notify_all();
    state_.reset();
  }
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> s) : state_(std::move(s)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      close();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() { close(); }

  // Waits for a value; nothing once every sender is gone and the queue is empty.
  std::optional<T> recv() {
    std::unique_lock lock(state_->mutex);
    state_->readable.wait(lock, [&] { return !state_->queue.empty() || state_->senders == 0; });
    return pop(lock);
  }

  Result<T, RecvError> try_recv() {
    std::unique_lock lock(state_->mutex);
    if (state_->queue.empty()) return err(state_->senders == 0 ? RecvError::Disconnected : RecvError::Empty);
    return *pop(lock);
  }

  Result<T, RecvError> recv_until(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(state_->mutex);
    bool ready = state_->readable.wait_until(lock, deadline, [&] {
      return !state_->queue.empty() || state_->senders == 0;
    });
    if (!ready) return err(RecvError::Timeout);
    if (state_->queue.empty()) return err(RecvError::Disconnected);
    return *pop(lock);
  }

  template <class Rep, class Period>
  Result<T, RecvError> recv_timeout(std::chrono::duration<Rep, Period> timeout) {
    return recv_until(std::chrono::steady_clock::now() + timeout);
  }

  // Disconnects: senders get their values back from now on; queued values are dropped.
  void close() {
    if (!state_) return;
    std::deque<T> dropped;
    {
      std::lock_guard lock(state_->mutex);
      state_->receiver_alive = false;
      dropped.swap(state_->queue);
    }
    state_->writable.notify_all();
    state_.reset();
  }

 private:
  std::optional<T> pop(std::unique_lock<std::mutex>& lock) {
    if (state_->queue.empty()) return std::nullopt;
    std::optional<T> v(std::move(state_->queue.front()));
    state_->queue.pop_front();
    bool bounded = state_->capacity > 0;
    lock.unlock();
    if (bounded) state_->writable.notify_one();
    return v;
  }
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> bounded_channel(std::size_t capacity) {
  auto state = std::make_shared<detail::ChannelState<T>>();
  state->capacity = capacity;
  return {Sender<T>(state), Receiver<T>(state)};
}

template <class T>
std::pair<Sender<T>, Receiver<T>> channel() {
  return bounded_channel<T>(0);
}

// The one-slot channel a command carries for its answer.
template <class T>
std::pair<Sender<T>, Receiver<T>> reply_channel() {
  return bounded_channel<T>(1);
}

}  // namespace velmora::core
