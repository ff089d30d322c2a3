// Project actions: import, save, open and load, relink, save as template and apply a template.

#include <filesystem>
#include <system_error>

#include "arms.hpp"
#include "texts.hpp"

#include "velmora/core/log.hpp"
#include "velmora/engine/project_format.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::engine {

using models::ModelError;

namespace {

EngineResult<std::filesystem::path> canonical_path(const std::filesystem::path& path) {
  std::error_code ec;
  auto canonical = std::filesystem::canonical(path, ec);
  if (ec) return core::err(models::IoError::from_errno(ec.value()));
  return canonical;
}

ProjectOutcome outcome(EngineEvent event, StepPtr step = nullptr) { return ProjectOutcome{event, std::move(step)}; }

}  // namespace

EngineResult<models::MediaSource> media_source_from_file(MediaProbe& probe, const std::filesystem::path& path) {
  auto probed = probe.probe(path);
  if (!probed) return core::err(std::move(probed).error());
  auto id = models::id_allocate<models::MediaId>();
  if (!id) return core::err(std::move(id).error());
  const MediaProbeInfo& info = probed.value();
  models::MediaSource media;
  media.id = id.value();
  media.path = path;
  media.width = info.width;
  media.height = info.height;
  if (info.is_image) {
    media.frame_rate = core::Rational{1000, 1};
    media.duration = core::RationalTime{5000, core::Rational{1000, 1}};
    media.has_audio = false;
    media.is_image = true;
  } else {
    media.frame_rate = info.frame_rate;
    media.duration = core::RationalTime{info.frames < 0 ? 0 : info.frames, info.frame_rate};
    media.has_audio = info.has_audio;
    media.is_image = false;
  }
  core::log_debug(texts::kTargetImport, texts::kProbedMedia,
                  {{"path", media.path.string()},
                   {"width", media.width},
                   {"height", media.height},
                   {"frames", media.duration.value},
                   {"has_audio", media.has_audio}});
  return media;
}

EngineResult<ProjectOutcome> arm_import_media(EditContext& ctx, MediaProbe& probe, const std::filesystem::path& path) {
  if (auto existing = models::project_media_find_by_path(ctx.project, path)) {
    return outcome(EngineEvent::imported(*existing));
  }
  auto canonical = canonical_path(path);
  if (!canonical) return core::err(std::move(canonical).error());
  auto media = media_source_from_file(probe, canonical.value());
  if (!media) return core::err(std::move(media).error());
  const models::MediaId id = models::project_insert_media(ctx.project, std::move(media).value());
  return outcome(EngineEvent::imported(id), std::make_unique<RemoveMediaStep>(id));
}

EngineResult<ProjectOutcome> arm_save_project(EditContext& ctx, std::filesystem::path path) {
  auto saved = models::project_save_to_file(ctx.project, path);
  if (!saved) return core::err(std::move(saved).error());
  ctx.bound_path = std::move(path);
  return outcome(EngineEvent::of(EngineEventKind::Saved));
}

EngineResult<ProjectOutcome> arm_open_project(EditContext& ctx, std::filesystem::path path, bool check_media) {
  auto loaded = models::project_load_from_file(path);
  if (!loaded) return core::err(std::move(loaded).error());
  if (check_media) {
    for (const auto& [id, media] : loaded.value().media) {
      std::error_code ec;
      (void)std::filesystem::status(media.path, ec);
      if (ec) return core::err(EngineError::MediaNotFound{media.path.string()});
    }
  }
  ctx.project = std::move(loaded).value();
  ctx.bound_path = std::move(path);
  ctx.history.clear();
  return outcome(EngineEvent::of(check_media ? EngineEventKind::Opened : EngineEventKind::Loaded));
}

EngineResult<ProjectOutcome> arm_relink_media(EditContext& ctx, MediaProbe& probe, models::MediaId media,
                                              const std::filesystem::path& path) {
  if (models::project_media_by_id(ctx.project, media) == nullptr) return core::err(ModelError::MediaNotFound{media});
  auto canonical = canonical_path(path);
  if (!canonical) return core::err(std::move(canonical).error());
  auto fresh = media_source_from_file(probe, canonical.value());
  if (!fresh) return core::err(std::move(fresh).error());
  auto entry = ctx.project.media.find(media);
  if (entry == ctx.project.media.end()) core::fatal(texts::kTargetEngine, texts::kRelinkEntryGone);
  models::MediaSource replacement = std::move(fresh).value();
  replacement.id = media;
  entry->second = std::move(replacement);
  return outcome(EngineEvent::relinked(media));
}

EngineResult<ProjectOutcome> arm_save_template(EditContext& ctx, models::TemplateMeta meta,
                                               const std::filesystem::path& path) {
  auto tmpl = models::template_new(ctx.project, std::move(meta));
  if (!tmpl) return core::err(std::move(tmpl).error());
  auto saved = models::template_save_to_file(tmpl.value(), path);
  if (!saved) return core::err(std::move(saved).error());
  return outcome(EngineEvent::of(EngineEventKind::SavedTemplate));
}

EngineResult<ProjectOutcome> arm_apply_template(EditContext& ctx, MediaProbe& probe, const std::filesystem::path& path,
                                                std::vector<TemplatePick> picks) {
  auto tmpl = models::template_load_from_file(path);
  if (!tmpl) return core::err(std::move(tmpl).error());
  std::vector<models::SlotPick> resolved;
  resolved.reserve(picks.size());
  for (const TemplatePick& pick : picks) {
    auto canonical = canonical_path(pick.path);
    if (!canonical) return core::err(std::move(canonical).error());
    auto media = media_source_from_file(probe, canonical.value());
    if (!media) return core::err(std::move(media).error());
    resolved.push_back(models::SlotPick{pick.source_start, std::move(media).value()});
  }
  auto filled = models::template_fill_slots(tmpl.value(), resolved);
  if (!filled) return core::err(std::move(filled).error());
  ctx.project = std::move(filled).value();
  ctx.bound_path.reset();
  ctx.history.clear();
  return outcome(EngineEvent::of(EngineEventKind::AppliedTemplate));
}

CanvasFormat project_canvas_format(const models::Project& project) {
  const CanvasSize size = resolve_canvas_aspect(project);
  return CanvasFormat{size.width, size.height, project.timeline.frame_rate};
}

CanvasFormat even_video_dimensions(CanvasFormat format) {
  auto even = [](std::uint32_t v) { return std::max<std::uint32_t>(v & ~std::uint32_t{1}, 2); };
  return CanvasFormat{even(format.width), even(format.height), format.frame_rate};
}

}  // namespace velmora::engine
