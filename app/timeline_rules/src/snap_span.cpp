#include <cstdlib>

#include "velmora/timeline/snap.hpp"

namespace velmora::timeline {

namespace {

// The best try so far: a try is taken when it lies within the threshold and, once something was
// taken, strictly closer than the best (equal distances keep the earlier try).
class SnapSearch {
 public:
  SnapSearch(Tick start, Tick length, std::int32_t threshold)
      : start_(start), end_(tick_add(start, length)), length_(length), threshold_(threshold),
        use_end_(std::int64_t{length} >= 2 * std::int64_t{threshold}), outcome_{start, start, false} {}

  void offer(Tick target) {
    take_if_closer(std::llabs(std::int64_t{target} - start_), target, target);
    if (use_end_) take_if_closer(std::llabs(std::int64_t{target} - end_), target, tick_sub(target, length_));
  }
  SnapOutcome outcome() const { return outcome_; }

 private:
  void take_if_closer(std::int64_t distance, Tick target, Tick new_start) {
    if (distance > threshold_ || (outcome_.snapped && distance >= best_)) return;
    best_ = distance;
    outcome_ = SnapOutcome{target, new_start, true};
  }

  Tick start_, end_, length_;
  std::int64_t threshold_;
  bool use_end_;
  std::int64_t best_ = 0;
  SnapOutcome outcome_;
};

}  // namespace

SnapOutcome snap_span(const TimelineView& view, std::string_view track_id, std::string_view clip_id, Tick start,
                      Tick length, std::int32_t threshold, Tick playhead) {
  if (threshold < 1) return SnapOutcome{start, start, false};
  SnapSearch search(start, length, threshold);
  search.offer(0);
  search.offer(playhead);
  for (Tick marker : view.markers) search.offer(marker);
  for (const Lane& lane : view.lanes) {
    const bool own_lane = lane.id == track_id;
    for (const ClipSpan& clip : lane.clips) {
      if (own_lane && clip.id == clip_id) continue;
      search.offer(clip.start);
      search.offer(clip.end());
      for (Tick beat : clip.beats) search.offer(beat);
    }
  }
  return search.outcome();
}

bool lane_range_is_free(const Lane& lane, Tick start, Tick length, std::optional<std::string_view> ignore) {
  const Tick end = tick_add(start, length);
  for (const ClipSpan& clip : lane.clips) {
    if (ignore && clip.id == *ignore) continue;
    if (clip.start < end && start < clip.end()) return false;
  }
  return true;
}

std::optional<TrimContext> trim_context(const TimelineView& view, std::string_view track_id,
                                        std::string_view clip_id) {
  for (const Lane& lane : view.lanes) {
    if (lane.id != track_id) continue;
    for (const ClipSpan& clip : lane.clips) {
      if (clip.id != clip_id) continue;
      TrimContext c{clip.start, clip.length, std::max<Tick>(clip.head_room, 0), std::max<Tick>(clip.tail_room, 0), 0,
                    kNoNextStart};
      const Tick end = clip.end();
      for (const ClipSpan& other : lane.clips) {
        if (&other == &clip) continue;
        if (other.end() <= clip.start) c.prev_end = std::max(c.prev_end, other.end());
        if (other.start >= end) c.next_start = std::min(c.next_start, other.start);
      }
      return c;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

bool track_is_main(const TimelineView& view, std::string_view track_id) noexcept {
  const std::int32_t row = main_lane_row(view);
  return row >= 0 && view.lanes[static_cast<std::size_t>(row)].id == track_id;
}

}  // namespace velmora::timeline
