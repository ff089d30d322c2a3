#pragma once
// Where the timeline's content ends: the largest clip end, in the view's ticks.

#include <cstdint>

#include "velmora/timeline/view.hpp"

namespace velmora::timeline {

struct SequenceExtent {
  std::int32_t rate_num = 0;
  std::int32_t rate_den = 0;
  Tick end_tick = 0;
  friend bool operator==(const SequenceExtent&, const SequenceExtent&) = default;
};

// The view's rate and the largest clip end (0 without clips). A clip counted in another rate is
// converted with its end rounded up; a clip rate that is not positive counts as the view's.
SequenceExtent sequence_extent(const TimelineView& view) noexcept;

}  // namespace velmora::timeline
