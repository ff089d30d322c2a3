#pragma once
// Frame-sized byte buffers handed round instead of allocated per frame. A buffer taken from the
// pool keeps the capacity it had and its old bytes (the taker overwrites them), so a steady
// stream of same-sized frames costs no allocation, no zero-filling and no fresh pages. Shared by
// the threads a frame passes through: every operation takes the pool's lock.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace velmora::core {

class BytePool {
 public:
  // At most `keep` idle buffers are held; one given back beyond that is freed.
  explicit BytePool(std::size_t keep) : keep_(keep) {}
  BytePool(const BytePool&) = delete;
  BytePool& operator=(const BytePool&) = delete;

  // A buffer of exactly `size` bytes; its contents are whatever the buffer last held (zeros only
  // where it had to grow).
  std::vector<std::uint8_t> take(std::size_t size);
  // Gives a buffer back for a later `take`. A buffer without capacity is dropped.
  void give_back(std::vector<std::uint8_t> bytes);

  // Takes that had to allocate (a fresh buffer or a larger one), for tests and counters.
  std::uint64_t allocations() const;
  std::size_t idle() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> idle_;
  std::size_t keep_;
  std::uint64_t allocations_ = 0;
};

}  // namespace velmora::core
