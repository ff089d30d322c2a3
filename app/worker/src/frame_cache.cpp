#include "frame_cache.hpp"

namespace velmora::worker {

namespace {

std::uint64_t frame_bytes(const PreviewFrame& f) { return std::uint64_t{f.width} * f.height * 4; }

}  // namespace

std::size_t FrameKeyHash::operator()(const FrameKey& k) const noexcept {
  std::uint64_t h = static_cast<std::uint64_t>(k.tick) * 0x9E3779B97F4A7C15ULL;
  h ^= k.revision + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
  h ^= (std::uint64_t{k.bound.width} << 32 | k.bound.height) + (h << 6) + (h >> 2);
  return static_cast<std::size_t>(h);
}

std::optional<PreviewFrame> FrameCache::get(const FrameKey& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  it->second.last_used = ++clock_;
  return it->second.frame;
}

void FrameCache::insert(const FrameKey& key, PreviewFrame frame) {
  const std::uint64_t size = frame_bytes(frame);
  const std::uint64_t stamp = ++clock_;
  auto [it, fresh] = entries_.try_emplace(key);
  if (!fresh) bytes_ -= frame_bytes(it->second.frame);
  it->second = Entry{stamp, std::move(frame)};
  bytes_ += size;
  while (bytes_ > kFrameCacheBytes && entries_.size() >= 2) {
    auto oldest = entries_.begin();
    for (auto e = entries_.begin(); e != entries_.end(); ++e) {
      if (e->second.last_used < oldest->second.last_used) oldest = e;
    }
    bytes_ -= frame_bytes(oldest->second.frame);
    entries_.erase(oldest);
  }
}

FrameCacheCounts FrameCache::clear() {
  const FrameCacheCounts held = stats();
  entries_.clear();
  bytes_ = 0;
  clock_ = 0;
  ++generation_;
  return held;
}

}  // namespace velmora::worker
