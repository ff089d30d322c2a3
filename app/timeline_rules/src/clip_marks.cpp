#include "velmora/timeline/clip_marks.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

Tick keyframe_drop_tick(Tick dragged, double drag_dx, double pixels_per_tick, Tick start, Tick duration) noexcept {
  const Tick moved = pixels_per_tick > 0 ? round_to_tick(drag_dx / pixels_per_tick) : 0;
  const Tick last = tick_sub(tick_add(start, duration), 1);
  return std::max(start, std::min(tick_add(dragged, moved), last));
}

std::optional<float> fade_seconds(double boundary_px, double block_width, double duration_seconds) noexcept {
  if (!(block_width > 0)) return std::nullopt;
  return static_cast<float>(boundary_px / block_width * duration_seconds);
}

}  // namespace velmora::timeline
