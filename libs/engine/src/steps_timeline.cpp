// Undo steps of names, canvas, media pool, beats, transitions, splits and markers.

#include "steps.hpp"

#include "velmora/models/edits/audio_speed.hpp"
#include "velmora/models/edits/split_trim.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

using models::ModelError;

EngineResult<StepPtr> ProjectNameStep::apply(EditContext& ctx) {
  std::swap(ctx.project.name, name_);
  return StepPtr(std::make_unique<ProjectNameStep>(std::move(name_)));
}

EngineResult<StepPtr> CanvasStep::apply(EditContext& ctx) {
  std::swap(ctx.project.timeline.canvas, canvas_);
  return StepPtr(std::make_unique<CanvasStep>(canvas_));
}

EngineResult<StepPtr> RemoveMediaStep::apply(EditContext& ctx) {
  auto removed = models::project_remove_media(ctx.project, media_);
  if (!removed) return core::err(std::move(removed).error());
  return StepPtr(std::make_unique<ReinsertMediaStep>(std::move(removed).value()));
}

EngineResult<StepPtr> ReinsertMediaStep::apply(EditContext& ctx) {
  const models::MediaId id = models::project_insert_media(ctx.project, std::move(media_));
  return StepPtr(std::make_unique<RemoveMediaStep>(id));
}

EngineResult<StepPtr> ClipBeatsStep::apply(EditContext& ctx) {
  auto previous = models::project_set_clip_beats(ctx.project, clip_, std::move(beats_));
  if (!previous) return core::err(std::move(previous).error());
  return StepPtr(std::make_unique<ClipBeatsStep>(std::move(previous).value(), clip_));
}

EngineResult<StepPtr> TransitionsStep::apply(EditContext& ctx) {
  auto current = models::timeline_snapshot_track_transitions(ctx.project);
  models::timeline_restore_track_transitions(ctx.project, std::move(snapshot_));
  return StepPtr(std::make_unique<TransitionsStep>(std::move(current)));
}

EngineResult<ArmOutcome> arm_split_clip(EditContext& ctx, models::ClipId clip, core::RationalTime at) {
  const models::Clip* current = models::project_clip_by_id(ctx.project, clip);
  if (current == nullptr) return core::err(ModelError::ClipNotFound{clip});
  models::Clip whole = *current;
  auto right = models::project_split_clip(ctx.project, clip, at);
  if (!right) return core::err(std::move(right).error());
  const models::ClipId right_id = right.value();
  return ArmOutcome{std::make_unique<UnsplitStep>(std::move(whole), clip, right_id), right_id.value};
}

EngineResult<StepPtr> UnsplitStep::apply(EditContext& ctx) {
  // Every lookup comes before the right part is taken out, so a refusal keeps both parts.
  const auto right_track = models::timeline_track_id_of_clip(ctx.project.timeline, right_);
  if (!right_track || models::project_clip_by_id(ctx.project, right_) == nullptr) {
    return core::err(ModelError::ClipNotFound{right_});
  }
  if (models::project_clip_by_id(ctx.project, left_) == nullptr) return core::err(ModelError::ClipNotFound{left_});
  auto right_part = models::project_remove_clip(ctx.project, right_);
  if (!right_part) return core::err(ModelError::ClipNotFound{right_});
  auto left_part = overwrite_clip(ctx.project, std::move(whole_));
  if (!left_part) return core::err(std::move(left_part).error());
  return StepPtr(std::make_unique<ResplitStep>(std::move(left_part).value(), std::move(*right_part), left_,
                                               *right_track, right_));
}

EngineResult<StepPtr> ResplitStep::apply(EditContext& ctx) {
  if (models::project_clip_by_id(ctx.project, left_) == nullptr) return core::err(ModelError::ClipNotFound{left_});
  auto whole = overwrite_clip(ctx.project, std::move(left_part_));
  if (!whole) return core::err(std::move(whole).error());
  auto inserted = models::timeline_insert_clip(ctx.project.timeline, right_track_, std::move(right_part_));
  if (!inserted) {
    // Put the whole clip back so a refused re-split changes nothing.
    auto restored = overwrite_clip(ctx.project, std::move(whole).value());
    (void)restored;
    return core::err(std::move(inserted).error());
  }
  return StepPtr(std::make_unique<UnsplitStep>(std::move(whole).value(), left_, right_));
}

EngineResult<StepPtr> RemoveMarkerStep::apply(EditContext& ctx) {
  auto removed = models::timeline_remove_marker(ctx.project.timeline, marker_);
  if (!removed) return core::err(ModelError::MarkerNotFound{marker_});
  return StepPtr(std::make_unique<InsertMarkerStep>(std::move(*removed)));
}

EngineResult<StepPtr> InsertMarkerStep::apply(EditContext& ctx) {
  auto id = models::timeline_insert_marker(ctx.project.timeline, std::move(marker_));
  if (!id) return core::err(std::move(id).error());
  return StepPtr(std::make_unique<RemoveMarkerStep>(id.value()));
}

EngineResult<StepPtr> MarkerFieldsStep::apply(EditContext& ctx) {
  const models::Marker* marker = models::timeline_marker_by_id(ctx.project.timeline, id_);
  if (marker == nullptr) return core::err(ModelError::MarkerNotFound{id_});
  auto inverse = std::make_unique<MarkerFieldsStep>(marker->name, id_, marker->tick, marker->color);
  auto updated = models::timeline_update_marker(ctx.project.timeline, id_, tick_, std::move(name_), color_);
  if (!updated) return core::err(std::move(updated).error());
  return StepPtr(std::move(inverse));
}

}  // namespace velmora::engine
