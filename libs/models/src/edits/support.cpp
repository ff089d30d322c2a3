#include "edits/support.hpp"

#include <algorithm>
#include <cmath>

#include "velmora/core/format.hpp"
#include "velmora/models/time_convert.hpp"

namespace velmora::models::edits_detail {

ModelResult<ClipPlace> locate_track(Project& project, ClipId id) {
  Timeline& timeline = project.timeline;
  const std::optional<TrackId> track_id = timeline_track_id_of_clip(timeline, id);
  if (!track_id) return err(clip_not_found(id));
  Track* track = timeline_track_by_id_mut(timeline, *track_id);
  if (track == nullptr) return err(ModelError::TrackNotFound{*track_id});
  return ClipPlace{*track_id, track, nullptr};
}

ModelResult<ClipPlace> locate_visual_track(Project& project, ClipId id) {
  ModelResult<ClipPlace> place = locate_track(project, id);
  if (place && place->track->kind == TrackKind::Audio) {
    return err(ModelError::TrackCannotHoldClip{place->track_id, TrackKind::Audio});
  }
  return place;
}

ModelResult<ClipPlace> with_clip(ClipPlace place, ClipId id) {
  const auto it = place.track->clips.find(id);
  if (it == place.track->clips.end()) return err(clip_not_found(id));
  place.clip = &it->second;
  return place;
}

ModelResult<ClipPlace> locate_clip(Project& project, ClipId id) {
  ModelResult<ClipPlace> place = locate_track(project, id);
  if (!place) return place;
  return with_clip(*place, id);
}

ModelResult<ClipPlace> locate_visual_clip(Project& project, ClipId id) {
  ModelResult<ClipPlace> place = locate_visual_track(project, id);
  if (!place) return place;
  return with_clip(*place, id);
}

ModelResult<Clip*> find_clip(Project& project, ClipId id) {
  Clip* clip = project_clip_by_id_mut(project, id);
  if (clip == nullptr) return err(clip_not_found(id));
  return clip;
}

ModelResult<ClipPlace> find_clip_place(Project& project, ClipId id) {
  ModelResult<ClipPlace> place = locate_clip(project, id);
  if (!place) return err(clip_not_found(id));
  return place;
}

ModelResult<std::int64_t> range_end_ticks(const core::TimeRange& range) {
  const std::optional<std::int64_t> end = checked_add(range.start.value, range.duration.value);
  if (!end) return err(ModelError::time_overflow());
  return *end;
}

ModelResult<std::int64_t> rescale_ticks(std::int64_t value, core::Rational from, core::Rational to) {
  ModelResult<core::RationalTime> r = rational_time_rescale_checked(core::RationalTime(value, from), to);
  if (!r) return err(std::move(r).error());
  return r->value;
}

ModelResult<std::int64_t> retimed_duration(std::int64_t source_ticks, core::Rational speed, bool has_ramp,
                                           double average) {
  if (!has_ramp) {
    const std::optional<std::int64_t> d = checked_mul_div(source_ticks, speed.den, speed.num);
    if (!d) return err(ModelError::time_overflow());
    return std::max<std::int64_t>(*d, 1);
  }
  const double factor = static_cast<double>(speed.num) / static_cast<double>(speed.den) * average;
  // Also catches a NaN average read from a file: such a curve plays at the source length.
  if (!(factor > 0.0)) return std::max<std::int64_t>(source_ticks, 1);
  const double quotient = static_cast<double>(source_ticks) / factor;
  // 2^63: the first double that no longer fits a signed 64-bit tick.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(std::fabs(quotient) < kLimit)) return err(ModelError::time_overflow());
  return std::max<std::int64_t>(std::llround(quotient), 1);
}

ModelResult<void> require_free_range(const Track& track, TrackId track_id, const core::TimeRange& range,
                                     std::optional<ClipId> ignore) {
  if (ModelResult<std::int64_t> end = range_end_ticks(range); !end) return err(std::move(end).error());
  ModelResult<bool> overlap = track_find_overlap(track, range, ignore);
  if (!overlap) return err(std::move(overlap).error());
  if (*overlap) return err(ModelError::ClipOverlap{track_id});
  return {};
}

std::string float_text(float v) { return core::fmt_shortest(v); }

}  // namespace velmora::models::edits_detail
