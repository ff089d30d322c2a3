#include "velmora/timeline/cut_hit.hpp"

#include <algorithm>
#include <cstdlib>

namespace velmora::timeline {

namespace {

// Transitions sit on cuts between picture clips: video, text and sticker lanes.
bool takes_transitions(TrackKind kind) {
  return kind == TrackKind::Video || kind == TrackKind::Text || kind == TrackKind::Sticker;
}

}  // namespace

CutHit cut_hit(const TimelineView& view, Tick tick, std::int32_t track_row, std::int32_t threshold) {
  CutHit out;
  out.track_row = track_row;
  if (threshold < 1 || track_row < 0 || static_cast<std::size_t>(track_row) >= view.lanes.size()) return out;
  const Lane& lane = view.lanes[static_cast<std::size_t>(track_row)];
  if (lane.locked || !takes_transitions(lane.kind)) return out;

  // Published lanes are already in start order; only another order needs sorting.
  std::vector<const ClipSpan*> clips;
  clips.reserve(lane.clips.size());
  for (const ClipSpan& clip : lane.clips) clips.push_back(&clip);
  const auto by_start = [](const ClipSpan* a, const ClipSpan* b) { return a->start < b->start; };
  if (!std::is_sorted(clips.begin(), clips.end(), by_start)) std::stable_sort(clips.begin(), clips.end(), by_start);

  std::int64_t best = 0;
  for (std::size_t i = 0; i + 1 < clips.size(); ++i) {
    const Tick cut = clips[i]->end();
    if (cut != clips[i + 1]->start) continue;
    const std::int64_t distance = std::llabs(std::int64_t{cut} - tick);
    if (distance > threshold || (out.found && distance >= best)) continue;
    best = distance;
    out.found = true;
    out.clip_id = clips[i]->id;
    out.cut_tick = cut;
  }
  return out;
}

bool other_duck_source(const TimelineView& view, std::string_view track_id) noexcept {
  return std::any_of(view.lanes.begin(), view.lanes.end(), [&](const Lane& lane) {
    return lane.kind == TrackKind::Audio && lane.duck_source && lane.id != track_id;
  });
}

}  // namespace velmora::timeline
