// Clip undo steps: whole-clip restore, removal and re-insertion, move.

#include "steps.hpp"

#include "velmora/engine/error.hpp"
#include "velmora/models/edits/audio_speed.hpp"
#include "velmora/models/edits/layout.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

using models::ModelError;

std::string id_text(models::ClipId id) { return models::to_string(id); }
std::string id_text(models::TrackId id) { return models::to_string(id); }
EngineError refusal(std::string text) { return ModelError::invalid_parameter(std::move(text)); }

EngineResult<models::Clip> overwrite_clip(models::Project& project, models::Clip clip) {
  models::Clip* current = models::project_clip_by_id_mut(project, clip.id);
  if (current == nullptr) return core::err(ModelError::ClipNotFound{clip.id});
  models::Clip replaced = std::move(*current);
  *current = std::move(clip);
  return replaced;
}

EngineResult<StepPtr> RestoreClipStep::apply(EditContext& ctx) {
  auto replaced = overwrite_clip(ctx.project, std::move(clip_));
  if (!replaced) return core::err(std::move(replaced).error());
  return StepPtr(std::make_unique<RestoreClipStep>(std::move(replaced).value()));
}

EngineResult<StepPtr> RemoveClipStep::apply(EditContext& ctx) {
  const auto track = models::timeline_track_id_of_clip(ctx.project.timeline, clip_);
  if (!track) return core::err(ModelError::ClipNotFound{clip_});
  auto removed = models::project_remove_clip(ctx.project, clip_);
  if (!removed) return core::err(ModelError::ClipNotFound{clip_});
  return StepPtr(std::make_unique<ReinsertClipStep>(std::move(*removed), *track));
}

EngineResult<StepPtr> ReinsertClipStep::apply(EditContext& ctx) {
  // The insertion makes all of its checks before it stores anything.
  const models::ClipId id = clip_.id;
  auto inserted = models::timeline_insert_clip(ctx.project.timeline, track_, std::move(clip_));
  if (!inserted) return core::err(std::move(inserted).error());
  return StepPtr(std::make_unique<RemoveClipStep>(id));
}

EngineResult<StepPtr> MoveClipStep::apply(EditContext& ctx) { return arm_move_clip(ctx, clip_, track_, start_); }

EngineResult<StepPtr> arm_move_clip(EditContext& ctx, models::ClipId clip, models::TrackId track,
                                    core::RationalTime start) {
  const auto from_track = models::timeline_track_id_of_clip(ctx.project.timeline, clip);
  if (!from_track) return core::err(ModelError::ClipNotFound{clip});
  const models::Clip* current = models::project_clip_by_id(ctx.project, clip);
  if (current == nullptr) return core::err(ModelError::ClipNotFound{clip});
  const core::RationalTime kept = current->timeline.start;
  auto moved = models::project_move_clip(ctx.project, clip, track, start);
  if (!moved) return core::err(std::move(moved).error());
  return StepPtr(std::make_unique<MoveClipStep>(kept, clip, *from_track));
}

}  // namespace velmora::engine
