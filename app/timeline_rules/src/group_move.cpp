#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "velmora/timeline/clip_filters.hpp"
#include "velmora/timeline/selection.hpp"

namespace velmora::timeline {

namespace {

struct Placement {
  std::int64_t delta = 0;
  std::int32_t rows = 0;
  bool snapped = false;
};

// Every selected clip lands on a readable lane of its own kind that is not locked and overlaps no
// clip that stays behind.
bool placement_fits(const TimelineView& view, const std::vector<ClipRef>& selected,
                    const std::unordered_set<const ClipSpan*>& moving, const Placement& p) {
  const auto lane_count = static_cast<std::int64_t>(view.lanes.size());
  for (const ClipRef& r : selected) {
    const std::int64_t row = std::int64_t{r.row} + p.rows;
    if (row < 0 || row >= lane_count) return false;
    const Lane& lane = view.lanes[static_cast<std::size_t>(row)];
    if (lane.kind != r.lane->kind || lane.locked) return false;
    const std::int64_t start = r.clip->start + p.delta;
    const std::int64_t end = start + r.clip->length;
    for (const ClipSpan& other : lane.clips) {
      if (moving.contains(&other)) continue;
      if (other.start < end && start < other.end()) return false;
    }
  }
  return true;
}

}  // namespace

GroupMovePreview group_move_preview(const TimelineView& view, const Ids& ids, std::string_view anchor_track_id,
                                    std::string_view anchor_clip_id, Tick tick_delta, std::int32_t target_row,
                                    Tick playhead, std::int32_t threshold) {
  const std::vector<ClipRef> refs = collect_clip_refs(view);
  std::vector<ClipRef> selected = entries_in_selection(refs, ids);
  const auto anchor = std::find_if(selected.begin(), selected.end(), [&](const ClipRef& r) {
    return r.lane->id == anchor_track_id && r.clip->id == anchor_clip_id;
  });
  if (anchor == selected.end()) return GroupMovePreview{};

  // A selection of mixed kinds never changes lanes.
  const TrackKind kind = selected.front().lane->kind;
  const bool one_kind = std::all_of(selected.begin(), selected.end(), [&](const ClipRef& r) { return r.lane->kind == kind; });
  const std::int32_t rows = one_kind ? static_cast<std::int32_t>(std::int64_t{target_row} - anchor->row) : 0;

  std::int64_t earliest = selected.front().clip->start;
  for (const ClipRef& r : selected) earliest = std::min<std::int64_t>(earliest, r.clip->start);
  const std::int64_t unsnapped = std::max<std::int64_t>(tick_delta, -earliest);

  std::unordered_set<const ClipSpan*> moving;
  for (const ClipRef& r : selected) moving.insert(r.clip);

  // The anchor's moved edges snap to tick 0, the playhead and the clips that stay behind.
  bool taken = false;
  std::int64_t best = 0;
  std::int64_t snapped_delta = unsnapped;
  Tick guide = 0;
  if (threshold >= 1) {
    const std::int64_t moved_start = anchor->clip->start + unsnapped;
    const std::int64_t moved_end = moved_start + anchor->clip->length;
    const auto offer = [&](std::int64_t candidate) {
      for (std::int64_t edge : {moved_start, moved_end}) {
        const std::int64_t distance = std::llabs(candidate - edge);
        if (distance > threshold || (taken && distance >= best)) continue;
        taken = true;
        best = distance;
        guide = saturate(candidate);
        snapped_delta = unsnapped + (candidate - edge);
      }
    };
    offer(0);
    offer(playhead);
    for (const ClipRef& r : refs) {
      if (moving.contains(r.clip)) continue;
      offer(r.clip->start);
      offer(r.clip->end());
    }
  }
  const bool snapped = taken && snapped_delta >= -earliest;

  std::vector<Placement> tries;
  if (snapped) tries.push_back({snapped_delta, rows, true});
  tries.push_back({unsnapped, rows, false});
  if (rows != 0) {
    if (snapped) tries.push_back({snapped_delta, 0, true});
    tries.push_back({unsnapped, 0, false});
  }
  const auto fit = std::find_if(tries.begin(), tries.end(),
                                [&](const Placement& p) { return placement_fits(view, selected, moving, p); });
  if (fit == tries.end()) return GroupMovePreview{};

  GroupMovePreview out;
  out.delta = saturate(fit->delta);
  out.row_delta = fit->rows;
  out.snapped = fit->snapped;
  out.guide_tick = fit->snapped ? guide : 0;
  out.unchanged = fit->delta == 0 && fit->rows == 0;
  out.valid = true;
  std::stable_sort(selected.begin(), selected.end(), timeline_order);
  for (const ClipRef& r : selected) {
    const auto row = static_cast<std::size_t>(std::max<std::int64_t>(0, std::int64_t{r.row} + fit->rows));
    const bool readable = row < view.lanes.size();
    const Tick start = saturate(r.clip->start + fit->delta);
    out.spans.push_back(ClipSpanRow{readable ? view.lanes[row].color : r.lane->color, r.clip->length,
                                    static_cast<std::int32_t>(std::int64_t{r.row} + fit->rows), start});
    out.moves.push_back(GroupMoveRow{r.clip->id, readable ? view.lanes[row].id : std::string(), start});
  }
  return out;
}

}  // namespace velmora::timeline
