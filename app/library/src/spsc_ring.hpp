#pragma once
// A fixed-size, lock-free ring between exactly one producer thread and one consumer thread. The
// audio path uses it so that the device's real-time callback never locks, allocates or frees:
// it takes filled blocks from one ring and gives them back through another.

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace velmora::library {

template <class T, std::size_t N>
class SpscRing {
 public:
  // Producer: false when full (the value stays with the caller).
  bool push(T value) noexcept {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) % kSlots;
    if (next == head_.load(std::memory_order_acquire)) return false;
    slots_[tail] = value;
    tail_.store(next, std::memory_order_release);
    return true;
  }
  // Consumer: the oldest value, or none.
  std::optional<T> pop() noexcept {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    T value = slots_[head];
    head_.store((head + 1) % kSlots, std::memory_order_release);
    return value;
  }
  // Either side: how many values wait (exact for the caller's own side of the ring).
  std::size_t size() const noexcept {
    const std::size_t head = head_.load(std::memory_order_acquire);
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    return (tail + kSlots - head) % kSlots;
  }
  static constexpr std::size_t capacity() noexcept { return N; }

 private:
  static constexpr std::size_t kSlots = N + 1;
  std::array<T, kSlots> slots_{};
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace velmora::library
