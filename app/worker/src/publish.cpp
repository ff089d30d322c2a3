#include "publish.hpp"

#include <memory>
#include <system_error>

#include "velmora/core/format.hpp"
#include "text_util.hpp"
#include "texts_worker.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

core::Result<void, std::string> post_ui(const PublishContext& ctx, std::function<void(PreviewUi&)> call) {
  if (!ctx.poster) return core::err(std::string(texts::kNoPoster));
  return ctx.poster->post([ui = ctx.ui, call = std::move(call)] {
    if (auto target = ui.lock()) call(*target);
  });
}

ProjectProjection build_project_projection(const engine::Engine& engine) {
  const models::Project& project = engine.project();
  ProjectProjection p;
  for (const models::TrackId id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, id);
    if (track == nullptr) continue;
    for (const auto& [clip_id, clip] : track->clips) {
      if (const models::Generator* g = clip.content.generator()) p.generated_content.emplace(clip_id, *g);
    }
  }
  for (const auto& [id, media] : project.media) {
    if (!media_file_present(media.path)) p.missing_media.insert(id);
  }
  p.project = std::make_shared<const models::Project>(project);
  p.can_undo = engine.history().undo_len() > 0;
  p.can_redo = engine.history().redo_len() > 0;
  p.dirty = engine.is_dirty();
  if (const auto& bound = engine.bound_path()) {
    p.has_path = true;
    p.path = path_text(*bound);
    p.file_stem = path_text(bound->stem());
  }
  return p;
}

void publish_project_projection(const engine::Engine& engine, const PublishContext& ctx) {
  ProjectProjection projection = build_project_projection(engine);
  if (ctx.audio_mixer) (void)ctx.audio_mixer->send(projection.project);
  auto posted = post_ui(ctx, [p = std::move(projection)](PreviewUi& ui) mutable { ui.apply_projection(std::move(p)); });
  if (!posted) core::log_error(texts::kTargetPublish, core::fill(texts::kPublishProjectionFailed, {posted.error()}));
}

void publish_session_epoch(const PublishContext& ctx) {
  auto posted = post_ui(ctx, [](PreviewUi& ui) { ui.bump_session_epoch(); });
  if (!posted) core::log_error(texts::kTargetPublish, core::fill(texts::kSessionEpochFailed, {posted.error()}));
}

void publish_session_error(const PublishContext& ctx, std::string message) {
  auto posted = post_ui(ctx, [m = std::move(message)](PreviewUi& ui) { ui.show_session_error(m); });
  if (!posted) core::log_error(texts::kTargetPublish, core::fill(texts::kSessionErrorFailed, {posted.error()}));
}

core::Result<void, std::string> publish_keyframe_commit_epoch(const PublishContext& ctx) {
  return post_ui(ctx, [](PreviewUi& ui) { ui.bump_keyframe_commit_epoch(); });
}

void publish_evict_thumbnail(const PublishContext& ctx, models::MediaId media) {
  (void)post_ui(ctx, [media](PreviewUi& ui) { ui.evict_media_thumbnail(media); });
}

bool media_file_present(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  return !ec && status.type() != std::filesystem::file_type::not_found;
}

void enqueue_media_background_work(const models::MediaSource& media, const PublishContext& ctx) {
  const bool audio_only = media.width == 0 && media.has_audio;
  const ThumbnailKind kind =
      media.is_image ? ThumbnailKind::StillImage : (audio_only ? ThumbnailKind::AudioOnly : ThumbnailKind::Video);
  if (ctx.thumbnails) (void)ctx.thumbnails->send(ThumbnailRequest{media.path, media.id, kind});
  if (ctx.strips) (void)ctx.strips->send(StripRequest(StripRegister{media.id, media.path}));
  if (ctx.proxies && !media.is_image && !audio_only) {
    (void)ctx.proxies->send(ProxyRequest{media.path, media.id, media.width, media.height});
  }
}

}  // namespace velmora::worker
