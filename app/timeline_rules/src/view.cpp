#include "velmora/timeline/view.hpp"

namespace velmora::timeline {

std::vector<ClipRef> collect_clip_refs(const TimelineView& view) {
  std::size_t count = 0;
  for (const Lane& lane : view.lanes) count += lane.clips.size();
  std::vector<ClipRef> refs;
  refs.reserve(count);
  for (std::size_t row = 0; row < view.lanes.size(); ++row) {
    const Lane& lane = view.lanes[row];
    for (const ClipSpan& clip : lane.clips) refs.push_back(ClipRef{&lane, &clip, static_cast<std::int32_t>(row)});
  }
  return refs;
}

std::int32_t main_lane_row(const TimelineView& view) noexcept {
  for (std::size_t row = 0; row < view.lanes.size(); ++row) {
    if (view.lanes[row].main) return static_cast<std::int32_t>(row);
  }
  return -1;
}

}  // namespace velmora::timeline
