#pragma once
// Rendered preview frames by (tick, engine revision, render bound), at most 256 MiB. Every
// applied edit bumps the revision and a new panel size or tier changes the bound, so stale
// frames are simply never hit again and leave by eviction (least recently used first) or by a
// clear. A hit shares the frame's pixels; nothing is copied.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "velmora/worker/projection.hpp"
#include "velmora/worker/reply.hpp"

namespace velmora::worker {

inline constexpr std::uint64_t kFrameCacheBytes = 268'435'456;  // 256 MiB

struct RenderBound {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const RenderBound&, const RenderBound&) = default;
};

struct FrameKey {
  std::int64_t tick = 0;
  std::uint64_t revision = 0;
  RenderBound bound;
  friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

struct FrameKeyHash {
  std::size_t operator()(const FrameKey& k) const noexcept;
};

class FrameCache {
 public:
  // A hit marks the frame as most recently used.
  std::optional<PreviewFrame> get(const FrameKey& key);
  // Inserts (replacing an equal key), then evicts the least recently used frames while the
  // total exceeds 256 MiB and more than one frame is held: the newest always stays.
  void insert(const FrameKey& key, PreviewFrame frame);
  FrameCacheCounts stats() const noexcept { return {entries_.size(), bytes_}; }
  // Drops everything; what it held. The clock restarts from 0.
  FrameCacheCounts clear();
  // Raised by every clear, so the worker knows its picture may have changed.
  std::uint64_t generation() const noexcept { return generation_; }

 private:
  struct Entry {
    std::uint64_t last_used = 0;
    PreviewFrame frame;
  };
  std::unordered_map<FrameKey, Entry, FrameKeyHash> entries_;
  std::uint64_t bytes_ = 0;
  std::uint64_t clock_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace velmora::worker
