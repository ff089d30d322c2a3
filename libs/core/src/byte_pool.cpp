#include "velmora/core/byte_pool.hpp"

#include <utility>

namespace velmora::core {

std::vector<std::uint8_t> BytePool::take(std::size_t size) {
  std::vector<std::uint8_t> out;
  {
    std::lock_guard lock(mutex_);
    // The smallest idle buffer that fits, so small requests do not use up the large buffers.
    std::size_t best = idle_.size();
    for (std::size_t i = 0; i < idle_.size(); ++i) {
      if (idle_[i].capacity() < size) continue;
      if (best == idle_.size() || idle_[i].capacity() < idle_[best].capacity()) best = i;
    }
    if (best < idle_.size()) {
      out = std::move(idle_[best]);
      idle_[best] = std::move(idle_.back());
      idle_.pop_back();
    } else {
      ++allocations_;
    }
  }
  out.resize(size);
  return out;
}

void BytePool::give_back(std::vector<std::uint8_t> bytes) {
  if (bytes.capacity() == 0) return;
  std::lock_guard lock(mutex_);
  if (idle_.size() < keep_) idle_.push_back(std::move(bytes));
}

std::uint64_t BytePool::allocations() const {
  std::lock_guard lock(mutex_);
  return allocations_;
}

std::size_t BytePool::idle() const {
  std::lock_guard lock(mutex_);
  return idle_.size();
}

}  // namespace velmora::core
