#include <algorithm>

#include "velmora/timeline/snap.hpp"

namespace velmora::timeline {

namespace {

// The deltas the moving edge of one clip may travel: at least one tick stays, the start never
// goes below 0 or past its head room, the end never past its tail room, and neither edge into a
// neighbour (except on the magnetic main lane, which makes room).
struct DeltaRange {
  std::int64_t lo = 0;
  std::int64_t hi = 0;
};

DeltaRange allowed_deltas(const TrimContext& c, bool from_start, bool on_magnetic_main) {
  const std::int64_t start = c.start;
  const std::int64_t end = start + c.length;
  if (from_start) {
    std::int64_t low = std::max<std::int64_t>(0, start - c.head_room);
    if (!on_magnetic_main) low = std::max<std::int64_t>(low, c.prev_end);
    return DeltaRange{low - start, std::int64_t{c.length} - 1};
  }
  std::int64_t high = end + c.tail_room;
  if (!on_magnetic_main) high = std::min<std::int64_t>(high, c.next_start);
  return DeltaRange{1 - std::int64_t{c.length}, high - end};
}

struct Partner {
  std::int32_t row = 0;
  std::uint32_t color = 0;
  TrimContext context;
};

}  // namespace

ClipTrimPreview clip_trim_preview(const TimelineView& view, std::string_view track_id, std::string_view clip_id,
                                  bool from_start, Tick tick_delta, Tick playhead, std::int32_t threshold,
                                  bool follow_links, bool magnet) {
  ClipTrimPreview out;
  const std::optional<TrimContext> context = trim_context(view, track_id, clip_id);
  if (!context) {
    out.unchanged = true;
    return out;
  }
  const TrimContext& c = *context;
  const std::int64_t start = c.start;
  const std::int64_t end = start + c.length;
  const std::int64_t edge = from_start ? start : end;
  DeltaRange range = allowed_deltas(c, from_start, magnet && track_is_main(view, track_id));

  // Linked partners trim with the clip; each one's own limits narrow the range.
  std::vector<Partner> partners;
  std::string_view link_id;
  for (const Lane& lane : view.lanes) {
    if (lane.id != track_id) continue;
    for (const ClipSpan& clip : lane.clips) {
      if (clip.id == clip_id) link_id = clip.link_id;
    }
    break;
  }
  if (follow_links && !link_id.empty()) {
    for (std::size_t row = 0; row < view.lanes.size(); ++row) {
      const Lane& lane = view.lanes[row];
      for (const ClipSpan& clip : lane.clips) {
        if (clip.link_id != link_id || (lane.id == track_id && clip.id == clip_id)) continue;
        const std::optional<TrimContext> pc = trim_context(view, lane.id, clip.id);
        if (!pc) continue;
        partners.push_back(Partner{static_cast<std::int32_t>(row), lane.color, *pc});
        const DeltaRange own = allowed_deltas(*pc, from_start, magnet && track_is_main(view, lane.id));
        range.lo = std::max(range.lo, own.lo);
        range.hi = std::min(range.hi, own.hi);
      }
    }
  }
  out.valid = true;
  if (range.lo > range.hi) {
    // Only an inconsistent timeline gets here: nothing can move, so nothing changes.
    out.start_tick = c.start;
    out.length = c.length;
    out.unchanged = true;
    return out;
  }

  // The moving edge alone snaps; the clamp may pull it off the snap target again.
  const SnapOutcome s = snap_span(view, track_id, clip_id, saturate(edge + tick_delta), 0, threshold, playhead);
  const std::int64_t d = std::clamp<std::int64_t>(std::int64_t{s.start_tick} - edge, range.lo, range.hi);
  out.snapped = s.snapped && edge + d == s.start_tick;
  out.guide_tick = out.snapped ? s.guide_tick : 0;
  if (from_start) {
    out.start_tick = saturate(edge + d);
    out.length = saturate(end - (edge + d));
  } else {
    out.start_tick = c.start;
    out.length = saturate(edge + d - start);
  }
  const Tick dt = saturate(d);
  for (const Partner& p : partners) {
    out.linked.push_back(from_start
                             ? ClipSpanRow{p.color, tick_sub(p.context.length, dt), p.row, tick_add(p.context.start, dt)}
                             : ClipSpanRow{p.color, tick_add(p.context.length, dt), p.row, p.context.start});
  }
  out.unchanged = out.start_tick == c.start && out.length == c.length;
  return out;
}

}  // namespace velmora::timeline
