#include <algorithm>

#include "velmora/timeline/snap.hpp"

namespace velmora::timeline {

LibraryDropPreview library_drop_preview(const TimelineView& view, std::int32_t kind, Tick length, Tick start,
                                        std::int32_t target_row, Tick playhead, std::int32_t threshold, bool magnet) {
  const auto lane_count = static_cast<std::int32_t>(view.lanes.size());
  const auto usable = [&](std::int32_t row) {
    if (row < 0 || row >= lane_count) return false;
    const Lane& lane = view.lanes[static_cast<std::size_t>(row)];
    return static_cast<std::int32_t>(lane.kind) == kind && !lane.locked;
  };
  const bool video = kind == static_cast<std::int32_t>(TrackKind::Video);
  const std::int32_t main_row = main_lane_row(view);

  // A video item that no lane under the pointer takes goes to an empty, unlocked main lane.
  std::int32_t row = target_row;
  if (video && !usable(row) && main_row >= 0) {
    const Lane& main_lane = view.lanes[static_cast<std::size_t>(main_row)];
    if (main_lane.clips.empty() && !main_lane.locked) row = main_row;
  }

  LibraryDropPreview out;
  out.track_row = row;
  if (video && magnet && main_row >= 0 && row == main_row && usable(row)) {
    const Lane& main_lane = view.lanes[static_cast<std::size_t>(main_row)];
    const MagneticInsertion ins = magnetic_insertion(main_lane, std::nullopt, std::max<Tick>(0, start));
    out.track_id = main_lane.id;
    out.marker_tick = ins.marker_tick;
    out.start_tick = ins.start_tick;
    out.insert = true;
    return out;
  }
  const SnapOutcome s = snap_span(view, {}, {}, start, length, threshold, playhead);
  if (usable(row)) out.track_id = view.lanes[static_cast<std::size_t>(row)].id;
  out.start_tick = std::max<Tick>(0, s.start_tick);
  out.snapped = s.snapped && s.start_tick >= 0;
  out.guide_tick = out.snapped ? s.guide_tick : 0;
  return out;
}

}  // namespace velmora::timeline
