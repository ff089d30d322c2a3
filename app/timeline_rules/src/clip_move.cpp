#include <algorithm>

#include "velmora/timeline/snap.hpp"

namespace velmora::timeline {

namespace {

struct Found {
  std::int32_t row = -1;
  const ClipSpan* clip = nullptr;
};

Found find_clip(const TimelineView& view, std::string_view track_id, std::string_view clip_id) {
  for (std::size_t row = 0; row < view.lanes.size(); ++row) {
    const Lane& lane = view.lanes[row];
    if (lane.id != track_id) continue;
    for (const ClipSpan& clip : lane.clips) {
      if (clip.id == clip_id) return Found{static_cast<std::int32_t>(row), &clip};
    }
    return {};
  }
  return {};
}

}  // namespace

ClipMovePreview clip_move_preview(const TimelineView& view, std::string_view track_id, std::string_view clip_id,
                                  Tick tick_delta, std::int32_t target_row, Tick playhead, std::int32_t threshold,
                                  bool magnet) {
  ClipMovePreview out;
  const Found found = find_clip(view, track_id, clip_id);
  if (found.clip == nullptr) {
    out.unchanged = true;
    return out;
  }
  const ClipSpan& clip = *found.clip;
  const Lane& source = view.lanes[static_cast<std::size_t>(found.row)];
  const auto lane_count = static_cast<std::int32_t>(view.lanes.size());
  const Tick proposed = std::max<Tick>(0, tick_add(clip.start, tick_delta));
  out.length = clip.length;
  out.track_row = target_row;

  // The magnetic main lane takes a video clip by insertion and closes the gap it leaves.
  const std::int32_t main_row = main_lane_row(view);
  if (magnet && source.kind == TrackKind::Video && main_row >= 0 && target_row == main_row &&
      !view.lanes[static_cast<std::size_t>(main_row)].locked) {
    const Lane& main_lane = view.lanes[static_cast<std::size_t>(main_row)];
    const MagneticInsertion ins =
        magnetic_insertion(main_lane, main_row == found.row ? std::optional<std::string_view>(clip.id) : std::nullopt,
                           proposed);
    out.track_id = main_lane.id;
    out.marker_tick = ins.marker_tick;
    out.start_tick = ins.start_tick;
    out.insert = true;
    out.unchanged = ins.unchanged;
    out.valid = true;
    return out;
  }

  const SnapOutcome s = snap_span(view, track_id, clip_id, proposed, clip.length, threshold, playhead);
  const Tick s0 = std::max<Tick>(0, s.start_tick);
  out.start_tick = s0;
  out.guide_tick = s.guide_tick;
  out.snapped = s.snapped;
  out.valid = true;
  if (target_row >= 0 && target_row < lane_count) {
    const Lane& target = view.lanes[static_cast<std::size_t>(target_row)];
    if (target.kind == source.kind && !target.locked) {
      const bool same_lane = target_row == found.row;
      const auto ignore = same_lane ? std::optional<std::string_view>(clip.id) : std::nullopt;
      if (lane_range_is_free(target, s0, clip.length, ignore)) {
        out.track_id = target.id;
        out.unchanged = same_lane && s0 == clip.start;
        return out;
      }
      // The snap pulled the clip onto a neighbour; the unsnapped place may still be free.
      if (s.snapped && s0 != proposed && lane_range_is_free(target, proposed, clip.length, ignore)) {
        out.track_id = target.id;
        out.start_tick = proposed;
        out.guide_tick = 0;
        out.snapped = false;
        out.unchanged = same_lane && proposed == clip.start;
        return out;
      }
    }
  }
  out.track_row = std::clamp(target_row, 0, lane_count);
  out.rejected = true;
  return out;
}

}  // namespace velmora::timeline
