// Track undo steps and arms: removal and re-insertion, flags, clip shift, order and name.

#include <algorithm>

#include "steps.hpp"

#include "velmora/models/edits/layout.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

using models::ModelError;

namespace {

std::optional<std::size_t> order_index(const models::Timeline& timeline, models::TrackId track) {
  const auto it = std::find(timeline.order.begin(), timeline.order.end(), track);
  if (it == timeline.order.end()) return std::nullopt;
  return static_cast<std::size_t>(it - timeline.order.begin());
}

}  // namespace

EngineResult<StepPtr> RemoveTrackStep::apply(EditContext& ctx) {
  const auto index = order_index(ctx.project.timeline, track_);
  if (!index) return core::err(ModelError::TrackNotFound{track_});
  auto removed = models::timeline_remove_track(ctx.project.timeline, track_);
  if (!removed) return core::err(ModelError::TrackNotFound{track_});
  return StepPtr(std::make_unique<ReinsertTrackStep>(std::move(*removed), *index));
}

EngineResult<StepPtr> ReinsertTrackStep::apply(EditContext& ctx) {
  // The restore refuses a present track id or clip id before it changes anything.
  const models::TrackId id = track_.id;
  auto restored = models::timeline_restore_track(ctx.project.timeline, std::move(track_),
                                                 static_cast<std::size_t>(index_));
  if (!restored) return core::err(std::move(restored).error());
  return StepPtr(std::make_unique<RemoveTrackStep>(id));
}

EngineResult<StepPtr> arm_track_flags(EditContext& ctx, models::TrackId track, const TrackFlags& flags) {
  models::Track* t = models::timeline_track_by_id_mut(ctx.project.timeline, track);
  if (t == nullptr) return core::err(ModelError::TrackNotFound{track});
  auto inverse = std::make_unique<TrackFlagsStep>(track, t->enabled, t->muted, t->locked, t->duck_source);
  if (flags.enabled) t->enabled = *flags.enabled;
  if (flags.muted) t->muted = *flags.muted;
  if (flags.locked) t->locked = *flags.locked;
  if (flags.duck_source) t->duck_source = *flags.duck_source;
  return StepPtr(std::move(inverse));
}

EngineResult<StepPtr> TrackFlagsStep::apply(EditContext& ctx) {
  return arm_track_flags(ctx, track_, TrackFlags{enabled_, muted_, locked_, duck_source_});
}

EngineResult<StepPtr> arm_shift_clips(EditContext& ctx, core::RationalTime from, core::RationalTime delta,
                                      models::TrackId track) {
  auto shifted = models::project_shift_track_clips(ctx.project, track, from, delta);
  if (!shifted) return core::err(std::move(shifted).error());
  const core::RationalTime inverse_from = shifted.value().value_or(from);
  // Two's-complement negation: the inverse of the most negative delta is itself.
  const auto negated = static_cast<std::int64_t>(std::uint64_t{0} - static_cast<std::uint64_t>(delta.value));
  return StepPtr(std::make_unique<ShiftClipsStep>(inverse_from, core::RationalTime{negated, delta.rate}, track));
}

EngineResult<StepPtr> ShiftClipsStep::apply(EditContext& ctx) { return arm_shift_clips(ctx, from_, delta_, track_); }

EngineResult<StepPtr> MoveTrackStep::apply(EditContext& ctx) {
  auto moved = models::timeline_move_track_to_index(ctx.project.timeline, track_, static_cast<std::size_t>(to_));
  if (!moved) return core::err(std::move(moved).error());
  return StepPtr(std::make_unique<MoveTrackStep>(track_, from_, to_));
}

EngineResult<StepPtr> TrackNameStep::apply(EditContext& ctx) {
  models::Track* t = models::timeline_track_by_id_mut(ctx.project.timeline, track_);
  if (t == nullptr) return core::err(ModelError::TrackNotFound{track_});
  std::swap(t->name, name_);
  return StepPtr(std::make_unique<TrackNameStep>(std::move(name_), track_));
}

}  // namespace velmora::engine
