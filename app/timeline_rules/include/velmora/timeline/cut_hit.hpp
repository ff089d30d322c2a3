#pragma once
// The cut under a transition drag, and the ducking question of the audio lanes.

#include <cstdint>
#include <string>
#include <string_view>

#include "velmora/timeline/view.hpp"

namespace velmora::timeline {

struct CutHit {
  std::string clip_id;  // the clip left of the cut; empty when none
  Tick cut_tick = 0;
  std::int32_t track_row = 0;
  bool found = false;
  friend bool operator==(const CutHit&, const CutHit&) = default;
};

// The cut (one clip ending exactly where the next starts) nearest to `tick` within the threshold
// on an unlocked video, text or sticker lane; the earlier of two equally near cuts wins.
CutHit cut_hit(const TimelineView& view, Tick tick, std::int32_t track_row, std::int32_t threshold);

// Another audio lane than `track_id` drives ducking.
bool other_duck_source(const TimelineView& view, std::string_view track_id) noexcept;

}  // namespace velmora::timeline
