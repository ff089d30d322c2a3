// Queries and upkeep of one track. Ends (start + duration) are formed in 128 bits so that extreme
// values read from a file cannot overflow.
#include "velmora/models/track.hpp"

#include <algorithm>

#include "model/wide_int.hpp"

namespace velmora::models {
namespace {

using detail::Int128;

Int128 end_of(const core::TimeRange& r) noexcept { return static_cast<Int128>(r.start.value) + r.duration.value; }

}  // namespace

const Clip* track_clip_by_id(const Track& track, ClipId id) noexcept {
  const auto it = track.clips.find(id);
  return it == track.clips.end() ? nullptr : &it->second;
}

const std::map<ClipId, Clip>& track_clips_iter(const Track& track) noexcept { return track.clips; }

std::vector<const Clip*> track_clips_sorted(const Track& track) {
  std::vector<const Clip*> out;
  out.reserve(track.clips.size());
  for (const auto& [id, clip] : track.clips) out.push_back(&clip);
  const auto by_start = [](const Clip* a, const Clip* b) {
    if (a->timeline.start.value != b->timeline.start.value) return a->timeline.start.value < b->timeline.start.value;
    return a->id < b->id;
  };
  // Clips are mostly added in time order, so the id order often is the start order already: then
  // the sort (and its buffer) is skipped.
  if (!std::is_sorted(out.begin(), out.end(), by_start)) std::stable_sort(out.begin(), out.end(), by_start);
  return out;
}

std::int64_t track_end_tick(const Track& track) noexcept {
  Int128 end = 0;
  bool any = false;
  for (const auto& [id, clip] : track.clips) {
    const Int128 e = end_of(clip.timeline);
    if (!any || e > end) end = e;
    any = true;
  }
  if (!any) return 0;
  return static_cast<std::int64_t>(std::clamp<Int128>(end, INT64_MIN, INT64_MAX));
}

ModelResult<bool> track_find_overlap(const Track& track, const core::TimeRange& range, std::optional<ClipId> ignore) {
  const Int128 s = range.start.value;
  const Int128 d = range.duration.value;
  for (const auto& [id, clip] : track.clips) {  // ascending ClipId
    if (ignore && *ignore == id) continue;
    if (clip.timeline.start.rate != range.start.rate) {
      return core::err(ModelError::rate_mismatch(range.start.rate, clip.timeline.start.rate));
    }
    if (d <= 0) continue;
    const Int128 cs = clip.timeline.start.value;
    const Int128 cd = clip.timeline.duration.value;
    if (cd >= 1 && cs < s + d && s < cs + cd) return true;
  }
  return false;
}

ModelResult<const Clip*> track_clip_at_tick(const Track& track, core::RationalTime tick) {
  for (const auto& [id, clip] : track.clips) {
    if (clip.timeline.start.rate != tick.rate) return core::err(ModelError::rate_mismatch(tick.rate, clip.timeline.start.rate));
    if (clip.timeline.start.value <= tick.value && static_cast<Int128>(tick.value) < end_of(clip.timeline)) {
      return &clip;
    }
  }
  return static_cast<const Clip*>(nullptr);
}

const Transition* track_transition_after_clip(const Track& track, ClipId left) noexcept {
  for (const auto& t : track.transitions) {
    if (t.left == left) return &t;
  }
  return nullptr;
}

bool track_clips_abut(const Track& track, ClipId left, ClipId right) noexcept {
  const Clip* l = track_clip_by_id(track, left);
  const Clip* r = track_clip_by_id(track, right);
  if (l == nullptr || r == nullptr) return false;
  return end_of(l->timeline) == static_cast<Int128>(r->timeline.start.value);
}

void track_set_transition(Track& track, Transition transition) {
  for (auto& t : track.transitions) {
    if (t.left == transition.left) {
      t = std::move(transition);
      return;
    }
  }
  track.transitions.push_back(std::move(transition));
}

bool track_prune_transitions(Track& track) {
  std::vector<Transition> kept;
  kept.reserve(track.transitions.size());
  for (const auto& t : track.transitions) {
    if (track_clips_abut(track, t.left, t.right)) kept.push_back(t);
  }
  if (kept.size() == track.transitions.size()) return false;
  track.transitions = std::move(kept);
  return true;
}

}  // namespace velmora::models
