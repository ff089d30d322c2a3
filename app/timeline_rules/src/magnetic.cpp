#include <algorithm>
#include <utility>

#include "velmora/timeline/snap.hpp"

namespace velmora::timeline {

MagneticInsertion magnetic_insertion(const Lane& main_lane, std::optional<std::string_view> dragged_id,
                                     Tick proposed) {
  // The other clips' spans; the dragged clip, when it is on this lane, leaves its slot.
  std::vector<std::pair<Tick, Tick>> spans;
  spans.reserve(main_lane.clips.size());
  bool dragged_here = false;
  Tick ds = 0;
  Tick dl = 0;
  for (const ClipSpan& clip : main_lane.clips) {
    if (dragged_id && clip.id == *dragged_id) {
      dragged_here = true;
      ds = clip.start;
      dl = clip.length;
      continue;
    }
    spans.emplace_back(clip.start, clip.end());
  }
  std::sort(spans.begin(), spans.end());

  MagneticInsertion out;
  if (spans.empty()) {
    out.marker_tick = dragged_here ? ds : 0;
    out.start_tick = 0;
    out.unchanged = dragged_here;
    return out;
  }
  // Insert before the first span whose midpoint lies after the proposed start.
  std::size_t k = spans.size();
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const std::int64_t mid = std::int64_t{spans[i].first} + (std::int64_t{spans[i].second} - spans[i].first) / 2;
    if (proposed < mid) {
      k = i;
      break;
    }
  }
  // A span after the dragged clip moves up by its length once the clip has left.
  const auto shift = [&](const std::pair<Tick, Tick>& span) { return dragged_here && span.first > ds ? dl : 0; };

  const auto before_own = static_cast<std::size_t>(
      std::count_if(spans.begin(), spans.end(), [&](const auto& span) { return span.first < ds; }));
  if (dragged_here && k == before_own) {
    out.unchanged = true;
    out.marker_tick = ds;
  } else if (k < spans.size()) {
    out.marker_tick = spans[k].first;
  } else {
    out.marker_tick = spans.front().second;
    for (const auto& span : spans) out.marker_tick = std::max(out.marker_tick, span.second);
  }
  if (k < spans.size()) {
    out.start_tick = tick_sub(spans[k].first, shift(spans[k]));
  } else {
    out.start_tick = kTickMin;
    for (const auto& span : spans) out.start_tick = std::max(out.start_tick, tick_sub(span.second, shift(span)));
  }
  return out;
}

}  // namespace velmora::timeline
