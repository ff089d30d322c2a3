// Ripple insert and ripple delete: edits that move the rest of a track with the change.

#include <algorithm>
#include <limits>

#include "arms.hpp"
#include "steps.hpp"
#include "texts.hpp"

#include "velmora/core/log.hpp"
#include "velmora/models/edits/layout.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

using models::ModelError;

EngineResult<ArmOutcome> arm_ripple_insert(EditContext& ctx, models::TrackId track, models::MediaId media,
                                           const core::TimeRange& source, core::RationalTime at) {
  const core::Rational rate = ctx.project.timeline.frame_rate;
  // The hole is the source length at the timeline rate (0 for unusable rates), at least one tick.
  const std::int64_t delta = std::max<std::int64_t>(core::rational_time_rescale(source.duration, rate), 1);

  auto inverse_shift = arm_shift_clips(ctx, at, core::RationalTime{delta, rate}, track);
  if (!inverse_shift) return core::err(std::move(inverse_shift).error());

  auto inserted = models::project_insert_media_clip(ctx.project, track, media, source, at);
  if (!inserted) {
    if (!apply_step(std::move(inverse_shift).value(), ctx)) {
      core::log_error(texts::kTargetRippleInsert, texts::kRippleInsertRollbackFailed, {{"track", id_text(track)}});
      ctx.partial_change = true;
    }
    return core::err(std::move(inserted).error());
  }
  std::vector<StepPtr> members;
  members.push_back(std::move(inverse_shift).value());
  members.push_back(std::make_unique<RemoveClipStep>(inserted.value()));
  return ArmOutcome{std::make_unique<CompoundStep>(std::move(members)), inserted.value().value};
}

EngineResult<StepPtr> arm_ripple_delete(EditContext& ctx, models::ClipId clip) {
  const auto track = models::timeline_track_id_of_clip(ctx.project.timeline, clip);
  if (!track) return core::err(ModelError::ClipNotFound{clip});
  auto removed = models::project_ripple_delete_clip(ctx.project, clip);
  if (!removed) return core::err(std::move(removed).error());
  return StepPtr(std::make_unique<RippleRestoreStep>(std::move(removed).value(), *track));
}

EngineResult<StepPtr> RippleDeleteStep::apply(EditContext& ctx) { return arm_ripple_delete(ctx, clip_); }

EngineResult<StepPtr> RippleRestoreStep::apply(EditContext& ctx) {
  models::Track* track = models::timeline_track_by_id_mut(ctx.project.timeline, track_);
  if (track == nullptr) return core::err(ModelError::TrackNotFound{track_});
  const core::RationalTime start = clip_.timeline.start;
  const core::RationalTime length = clip_.timeline.duration;

  // Check every clip that moves before the first one does.
  std::vector<models::Clip*> moving;
  for (auto& [id, c] : track->clips) {
    if (c.timeline.start.value < start.value) continue;
    if (c.timeline.start.rate != length.rate) return core::err(ModelError::rate_mismatch(length.rate, c.timeline.start.rate));
    std::int64_t moved = 0;
    if (__builtin_add_overflow(c.timeline.start.value, length.value, &moved)) return core::err(ModelError::time_overflow());
    moving.push_back(&c);
  }
  for (models::Clip* c : moving) c->timeline.start.value += length.value;

  const models::ClipId id = clip_.id;
  auto inserted = models::timeline_insert_clip(ctx.project.timeline, track_, std::move(clip_));
  if (!inserted) {
    // Close the gap again: a refused restore leaves the track as it was.
    for (models::Clip* c : moving) c->timeline.start.value -= length.value;
    return core::err(std::move(inserted).error());
  }
  return StepPtr(std::make_unique<RippleDeleteStep>(id));
}

}  // namespace velmora::engine
