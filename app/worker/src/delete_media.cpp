// Removing media from the pool, alone or with the clips that use it (one undo step).

#include <algorithm>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_project.hpp"
#include "publish.hpp"
#include "texts_project.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetProject;

void remove_media_alone(engine::Engine& engine, const PublishContext& ctx, models::MediaId id) {
  auto applied = engine.apply(engine::Action::RemoveMedia{id});
  if (!applied) {
    const std::string e = applied.error().display();
    core::log_error(T, core::fill(texts::kRemoveMediaFailed, {e}), {{"media_id", id.value}});
    publish_session_error(ctx, core::fill(texts::kRemoveMediaFailedUser, {e}));
    return;
  }
  const engine::EngineEvent& event = applied.value();
  if (event.kind != engine::EngineEventKind::RemovedMedia) {
    core::log_error(T, core::fill(texts::kUnexpectedRemoveMedia, {event.debug()}), {{"media_id", id.value}});
    return;
  }
  core::log_info(T, texts::kRemovedMediaFromPool, {{"media", event.media.value}});
  publish_evict_thumbnail(ctx, event.media);
  publish_project_projection(engine, ctx);
}

void remove_media_with_clips(engine::Engine& engine, const PublishContext& ctx, models::MediaId id) {
  std::vector<std::pair<models::ClipId, models::TrackId>> referencing;
  const models::Timeline& timeline = engine.project().timeline;
  for (const models::TrackId track_id : timeline.order) {
    const models::Track* track = models::timeline_track_by_id(timeline, track_id);
    if (track == nullptr) continue;
    for (const auto& [clip_id, clip] : track->clips) {
      const auto* media = clip.content.media();
      if (media != nullptr && media->media == id) referencing.emplace_back(clip_id, track_id);
    }
  }
  engine.begin_history_group();
  for (const auto& [clip, track] : referencing) {
    auto removed = apply_edit_action(engine, engine::Action::RemoveClip{clip});
    if (!removed) {
      core::log_error(T, core::fill(texts::kRemoveReferencingFailed, {removed.error()}), {{"clip_id", clip.value}});
      engine.rollback_history_group();
      publish_project_projection(engine, ctx);
      return;
    }
  }
  auto removed = engine.apply(engine::Action::RemoveMedia{id});
  if (!removed) {
    core::log_error(T, core::fill(texts::kRemoveMediaAfterClips, {removed.error().display()}), {{"media_id", id.value}});
    engine.rollback_history_group();
    publish_project_projection(engine, ctx);
    return;
  }
  std::vector<models::TrackId> tracks;
  for (const auto& [clip, track] : referencing) tracks.push_back(track);
  std::sort(tracks.begin(), tracks.end());
  tracks.erase(std::unique(tracks.begin(), tracks.end()), tracks.end());
  for (const models::TrackId track : tracks) remove_emptied_track(engine, track);
  engine.commit_history_group();
  core::log_info(T, texts::kRemovedMediaAndClips, {{"media_id", id.value}, {"clips", referencing.size()}});
  publish_evict_thumbnail(ctx, id);
  publish_project_projection(engine, ctx);
}

}  // namespace

void delete_media(engine::Engine& engine, const PublishContext& ctx, const cmd::DeleteMedia& c) {
  auto id = parse_or_log<models::MediaId>(T, "delete-media", c.media);
  if (!id) return;
  if (models::project_media_by_id(engine.project(), *id) == nullptr) {
    core::log_error(T, texts::kDeleteNotInPool, {{"media_id", id->value}});
    return;
  }
  if (c.with_clips) {
    remove_media_with_clips(engine, ctx, *id);
  } else {
    remove_media_alone(engine, ctx, *id);
  }
}

}  // namespace velmora::worker
