// Freeze frame: hold one frame of a video clip for a while and push the rest of the track right.
// Every condition is checked before the first change; the changes are then made as undo steps
// (clear a lone link, split, shift, insert the still) and taken back if one fails.

#include "arms.hpp"
#include "texts.hpp"

#include "velmora/core/format.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/retime.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::engine {

using models::ModelError;

namespace {

bool add_overflows(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  return __builtin_add_overflow(a, b, &out);
}

// The first clip of the timeline, other than `self`, in `group` (tracks in order, clips in map order).
const models::Clip* other_group_member(const models::Timeline& timeline, models::LinkId group, models::ClipId self) {
  for (models::TrackId track_id : timeline.order) {
    const models::Track* track = models::timeline_track_by_id(timeline, track_id);
    if (track == nullptr) continue;
    for (const auto& [id, c] : track->clips) {
      if (id != self && c.link == group) return &c;
    }
  }
  return nullptr;
}

// Whether a clip of `group` lies on a track other than `track` or starts before `at`.
bool group_left_behind(const models::Timeline& timeline, models::LinkId group, models::TrackId track,
                       std::int64_t at) {
  for (const auto& [track_id, t] : timeline.tracks) {
    for (const auto& [id, c] : t.clips) {
      if (c.link != group) continue;
      if (track_id != track || c.timeline.start.value < at) return true;
    }
  }
  return false;
}

// Every clip of the track at the timeline rate with a usable range, then no clip starting before
// the end of the one before it.
EngineResult<void> check_track_layout(const models::Track& track, core::Rational rate) {
  const std::vector<const models::Clip*> sorted = models::track_clips_sorted(track);
  std::vector<std::int64_t> ends;
  ends.reserve(sorted.size());
  for (const models::Clip* c : sorted) {
    if (c->timeline.start.rate != rate) return core::err(ModelError::rate_mismatch(rate, c->timeline.start.rate));
    if (c->timeline.duration.rate != rate) return core::err(ModelError::rate_mismatch(rate, c->timeline.duration.rate));
    if (c->timeline.duration.value < 1) return core::err(ModelError::InvalidTimeRange{});
    auto end = core::time_range_end(c->timeline);
    if (!end) return core::err(ModelError::from_time_error(end.error()));
    ends.push_back(end.value().value);
  }
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i]->timeline.start.value < ends[i - 1]) return core::err(ModelError::ClipOverlap{track.id});
  }
  return {};
}

}  // namespace

EngineResult<ArmOutcome> arm_freeze_frame(EditContext& ctx, models::ClipId clip_id, core::RationalTime at,
                                          core::RationalTime duration) {
  const models::Timeline& timeline = ctx.project.timeline;
  const core::Rational rate = timeline.frame_rate;

  if (at.rate != rate) return core::err(ModelError::rate_mismatch(rate, at.rate));
  if (duration.rate != rate) return core::err(ModelError::rate_mismatch(rate, duration.rate));
  if (!rate.is_valid() || duration.value < 1) return core::err(ModelError::InvalidTimeRange{});

  const auto track_id = models::timeline_track_id_of_clip(timeline, clip_id);
  if (!track_id) return core::err(ModelError::ClipNotFound{clip_id});
  const models::Track* track = models::timeline_track_by_id(timeline, *track_id);
  if (track == nullptr) return core::err(ModelError::TrackNotFound{*track_id});
  if (track->kind != models::TrackKind::Video) {
    return core::err(refusal(core::fill(texts::kFreezeNeedsVideoTrack, {id_text(clip_id), id_text(*track_id)})));
  }
  if (track->locked) {
    return core::err(refusal(core::fill(texts::kSourceVideoTrackLocked, {id_text(*track_id)})));
  }
  if (auto layout = check_track_layout(*track, rate); !layout) return core::err(std::move(layout).error());

  const models::Clip* found = models::timeline_clip_by_id(timeline, clip_id);
  if (found == nullptr) return core::err(ModelError::ClipNotFound{clip_id});
  const models::Clip clip = *found;
  const auto* media = clip.content.media();
  if (media == nullptr) return core::err(refusal(std::string(texts::kFreezeNeedsMedia)));
  const std::string clip_text = id_text(clip_id);
  if (clip.freeze_frame) return core::err(refusal(core::fill(texts::kAlreadyFreezeFrame, {clip_text})));
  const models::MediaSource* entry = models::project_media_by_id(ctx.project, media->media);
  if (entry == nullptr) return core::err(ModelError::MediaNotFound{media->media});
  if (entry->is_image || (entry->width == 0 && entry->has_audio)) {
    return core::err(refusal(core::fill(texts::kClipNotVideoMedia, {clip_text})));
  }
  auto clip_end = core::time_range_end(clip.timeline);
  if (!clip_end) return core::err(ModelError::from_time_error(clip_end.error()));
  const std::int64_t start = clip.timeline.start.value;
  const std::int64_t end = clip_end.value().value;
  if (at.value < start || at.value > end) return core::err(ModelError::InvalidTimeRange{});
  if (at.value == start && (clip.animation_in || clip.animation_combo)) {
    return core::err(refusal(std::string(texts::kFreezeAtStartAnimated)));
  }
  if (at.value == end && (clip.animation_out || clip.animation_combo)) {
    return core::err(refusal(std::string(texts::kFreezeAtEndAnimated)));
  }
  if (clip.link) {
    if (const models::Clip* other = other_group_member(timeline, *clip.link, clip_id)) {
      return core::err(refusal(core::fill(texts::kFreezeLinked, {clip_text, id_text(other->id)})));
    }
  }
  for (const auto& [id, c] : track->clips) {
    if (c.timeline.start.value < at.value || !c.link) continue;
    if (group_left_behind(timeline, *c.link, *track_id, at.value)) {
      return core::err(refusal(core::fill(texts::kFreezeDesync, {id_text(id)})));
    }
  }

  core::RationalTime sample = at;
  if (at.value == end) {
    if (__builtin_sub_overflow(end, std::int64_t{1}, &sample.value)) return core::err(ModelError::time_overflow());
  }
  auto source_time = models::clip_source_time_at(clip, sample);
  if (!source_time) return core::err(std::move(source_time).error());
  if (!source_time.value()) return core::err(ModelError::InvalidTimeRange{});

  const core::TimeRange still_range{at, duration};
  if (auto still_end = core::time_range_end(still_range); !still_end) {
    return core::err(ModelError::from_time_error(still_end.error()));
  }
  for (const auto& [id, c] : track->clips) {
    if (c.timeline.start.value < at.value) continue;
    if (add_overflows(c.timeline.start.value, duration.value) ||
        add_overflows(c.timeline.start.value + c.timeline.duration.value, duration.value)) {
      return core::err(ModelError::time_overflow());
    }
  }
  const bool inside = at.value > start && at.value < end;
  if (inside && add_overflows(end, duration.value)) return core::err(ModelError::time_overflow());

  auto still = models::clip_make_freeze_frame(clip, *source_time.value(), still_range);
  if (!still) return core::err(std::move(still).error());
  const models::ClipId still_id = still.value().id;
  const models::TrackId target = *track_id;

  // The changes, each kept as its inverse.
  std::vector<StepPtr> done;
  auto fail = [&](EngineError error) -> EngineResult<ArmOutcome> {
    roll_back_changes(ctx, done, error, texts::kTargetFreezeFrame, texts::kFreezeRollbackFailed);
    return core::err(std::move(error));
  };
  if (clip.link) {
    auto unlinked = apply_step(std::make_unique<SetLinksStep>(LinkPairs{{clip_id, std::nullopt}}), ctx);
    if (!unlinked) return fail(std::move(unlinked).error());
    done.push_back(std::move(unlinked).value());
  }
  if (inside) {
    auto split = arm_split_clip(ctx, clip_id, at);
    if (!split) return fail(std::move(split).error());
    done.push_back(std::move(split.value().step));
  }
  auto shifted = arm_shift_clips(ctx, at, duration, target);
  if (!shifted) return fail(std::move(shifted).error());
  done.push_back(std::move(shifted).value());
  auto inserted = apply_step(std::make_unique<ReinsertClipStep>(std::move(still).value(), target), ctx);
  if (!inserted) return fail(std::move(inserted).error());
  done.push_back(std::move(inserted).value());

  return ArmOutcome{std::make_unique<CompoundStep>(std::move(done)), still_id.value};
}

}  // namespace velmora::engine
