// Link groups: clips sharing a LinkId are selected and moved together.

#include <set>

#include "arms.hpp"

#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::engine {

using models::ModelError;

EngineResult<StepPtr> SetLinksStep::apply(EditContext& ctx) {
  for (const auto& [clip, link] : pairs_) {
    if (models::project_clip_by_id(ctx.project, clip) == nullptr) return core::err(ModelError::ClipNotFound{clip});
  }
  LinkPairs previous;
  previous.reserve(pairs_.size());
  for (const auto& [clip, link] : pairs_) {
    models::Clip* c = models::timeline_clip_by_id_mut(ctx.project.timeline, clip);
    if (c == nullptr) return core::err(ModelError::ClipNotFound{clip});
    previous.emplace_back(clip, c->link);
    c->link = link;
  }
  return StepPtr(std::make_unique<SetLinksStep>(std::move(previous)));
}

EngineResult<StepPtr> arm_link_clips(EditContext& ctx, const std::vector<models::ClipId>& clips) {
  if (clips.empty()) return core::err(ModelError::InvalidTimeRange{});
  auto link = models::id_allocate<models::LinkId>();
  if (!link) return core::err(std::move(link).error());
  LinkPairs pairs;
  pairs.reserve(clips.size());
  for (models::ClipId clip : clips) pairs.emplace_back(clip, link.value());
  return apply_step(std::make_unique<SetLinksStep>(std::move(pairs)), ctx);
}

EngineResult<StepPtr> arm_unlink_clips(EditContext& ctx, const std::vector<models::ClipId>& clips) {
  if (clips.empty()) return core::err(ModelError::InvalidTimeRange{});
  std::set<models::LinkId> groups;
  for (models::ClipId clip : clips) {
    const models::Clip* c = models::project_clip_by_id(ctx.project, clip);
    if (c == nullptr) return core::err(ModelError::ClipNotFound{clip});
    if (c->link) groups.insert(*c->link);
  }
  if (groups.empty()) return core::err(ModelError::InvalidTimeRange{});
  LinkPairs pairs;
  for (models::TrackId track_id : ctx.project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(ctx.project.timeline, track_id);
    if (track == nullptr) continue;
    for (const models::Clip* c : models::track_clips_sorted(*track)) {
      if (c->link && groups.contains(*c->link)) pairs.emplace_back(c->id, std::nullopt);
    }
  }
  return apply_step(std::make_unique<SetLinksStep>(std::move(pairs)), ctx);
}

}  // namespace velmora::engine
