#include "velmora/models/edits/layout.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "edits/support.hpp"

namespace velmora::models {

using namespace edits_detail;

ModelResult<std::optional<core::RationalTime>> project_shift_track_clips(Project& project, TrackId track_id,
                                                                         core::RationalTime at,
                                                                         core::RationalTime delta) {
  const core::Rational rate = project.timeline.frame_rate;
  if (at.rate != rate) return err(ModelError::rate_mismatch(rate, at.rate));
  if (delta.rate != rate) return err(ModelError::rate_mismatch(rate, delta.rate));
  if (delta.value == 0) return err(ModelError::InvalidTimeRange{});
  Track* track = timeline_track_by_id_mut(project.timeline, track_id);
  if (track == nullptr) return err(ModelError::TrackNotFound{track_id});

  // One pass finds the end of the clips that stay (D), the earliest start of the clips that move
  // (E), and the first moving clip that cannot move (reported after the range checks). The map
  // iterates in ascending id, so that clip is always the same one.
  __int128 staying_end = 0;
  std::optional<std::int64_t> earliest;
  std::optional<ModelError> unmovable;
  for (const auto& [id, clip] : track->clips) {
    const core::RationalTime& start = clip.timeline.start;
    if (start.value < at.value) {
      staying_end = std::max(staying_end, static_cast<__int128>(start.value) + clip.timeline.duration.value);
      continue;
    }
    earliest = std::min(earliest.value_or(start.value), start.value);
    if (unmovable) continue;
    if (start.rate != rate) {
      unmovable = ModelError::rate_mismatch(rate, start.rate);
    } else if (!checked_add(start.value, delta.value)) {
      unmovable = ModelError::time_overflow();
    }
  }
  if (!earliest) return std::optional<core::RationalTime>{};
  const __int128 new_earliest = static_cast<__int128>(*earliest) + delta.value;
  // A sum beyond 64 bits counts as negative: it can never be stored.
  if (new_earliest < 0 || new_earliest > std::numeric_limits<std::int64_t>::max()) {
    return err(ModelError::InvalidTimeRange{});
  }
  if (delta.value < 0 && new_earliest < staying_end) return err(ModelError::ClipOverlap{track_id});
  // Every moving clip was checked before any moves.
  if (unmovable) return err(std::move(*unmovable));

  for (auto& [id, clip] : track->clips) {
    core::RationalTime& start = clip.timeline.start;
    if (start.value < at.value) continue;
    start = core::RationalTime(start.value + delta.value, rate);
  }
  return std::optional<core::RationalTime>(core::RationalTime(static_cast<std::int64_t>(new_earliest), rate));
}

ModelResult<Clip> project_ripple_delete_clip(Project& project, ClipId id) {
  ModelResult<ClipPlace> place = find_clip_place(project, id);
  if (!place) return err(std::move(place).error());
  Track& track = *place->track;
  const std::int64_t removed_start = place->clip->timeline.start.value;
  const std::int64_t removed_length = place->clip->timeline.duration.value;
  const core::Rational removed_rate = place->clip->timeline.duration.rate;

  // Check every clip that closes the gap before the clip is taken out.
  for (const auto& [other_id, clip] : track.clips) {
    const core::RationalTime& start = clip.timeline.start;
    if (other_id == id || start.value < removed_start) continue;
    if (start.rate != removed_rate) return err(ModelError::rate_mismatch(removed_rate, start.rate));
    if (!checked_sub(start.value, removed_length)) return err(ModelError::time_overflow());
  }
  std::optional<Clip> removed = timeline_remove_clip(project.timeline, id);
  if (!removed) return err(clip_not_found(id));
  for (auto& [other_id, clip] : track.clips) {
    core::RationalTime& start = clip.timeline.start;
    if (start.value < removed_start) continue;
    start = core::RationalTime(start.value - removed_length, removed_rate);
  }
  return std::move(*removed);
}

ModelResult<void> project_move_clip(Project& project, ClipId id, TrackId target_id, core::RationalTime start) {
  const core::Rational rate = project.timeline.frame_rate;
  if (start.rate != rate) return err(ModelError::rate_mismatch(rate, start.rate));
  if (start.value < 0) return err(ModelError::InvalidTimeRange{});
  ModelResult<ClipPlace> place = find_clip_place(project, id);
  if (!place) return err(std::move(place).error());
  Track* target = timeline_track_by_id_mut(project.timeline, target_id);
  if (target == nullptr) return err(ModelError::TrackNotFound{target_id});
  if (!track_kind_accepts(target->kind, place->clip->content)) {
    return err(ModelError::TrackCannotHoldClip{target_id, target->kind});
  }
  const core::TimeRange range(start, core::RationalTime(place->clip->timeline.duration.value, rate));
  const bool same_track = target_id == place->track_id;
  const std::optional<ClipId> ignore = same_track ? std::optional<ClipId>(id) : std::nullopt;
  if (ModelResult<void> free = require_free_range(*target, target_id, range, ignore); !free) return free;

  if (same_track) {
    place->clip->timeline = range;
    return {};
  }
  const TrackId source_id = place->track_id;
  std::optional<Clip> moving = timeline_remove_clip(project.timeline, id);
  if (!moving) return err(clip_not_found(id));
  Clip original = *moving;
  moving->timeline = range;
  ModelResult<ClipId> inserted = timeline_insert_clip(project.timeline, target_id, std::move(*moving));
  if (!inserted) {
    // Every check of the insertion already passed above; should it still refuse, the clip goes
    // back where it was rather than being lost.
    (void)timeline_insert_clip(project.timeline, source_id, std::move(original));
    return err(std::move(inserted).error());
  }
  return {};
}

ModelResult<ClipId> project_duplicate_clip(Project& project, ClipId id, TrackId target_id, core::RationalTime start) {
  const core::Rational rate = project.timeline.frame_rate;
  if (start.rate != rate) return err(ModelError::rate_mismatch(rate, start.rate));
  if (start.value < 0) return err(ModelError::InvalidTimeRange{});
  const Clip* original = timeline_clip_by_id(project.timeline, id);
  if (original == nullptr) return err(clip_not_found(id));
  const Track* target = timeline_track_by_id(project.timeline, target_id);
  if (target == nullptr) return err(ModelError::TrackNotFound{target_id});
  if (!track_kind_accepts(target->kind, original->content)) {
    return err(ModelError::TrackCannotHoldClip{target_id, target->kind});
  }
  const core::TimeRange range(start, original->timeline.duration);
  if (ModelResult<void> free = require_free_range(*target, target_id, range, std::nullopt); !free) {
    return err(std::move(free).error());
  }
  ModelResult<ClipId> new_id = id_allocate<ClipId>();
  if (!new_id) return err(std::move(new_id).error());
  Clip copy = *original;
  copy.id = *new_id;
  copy.link.reset();
  copy.timeline = range;
  return timeline_insert_clip(project.timeline, target_id, std::move(copy));
}

}  // namespace velmora::models
