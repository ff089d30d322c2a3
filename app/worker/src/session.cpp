// Session changes: a new project, an opened one, or one made from a template.

#include "handlers_project.hpp"
#include "velmora/core/format.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_project.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetProject;

SessionFailure failure(std::string log_message, std::string user_message, bool changed) {
  core::log_error(T, log_message);
  return SessionFailure{std::move(log_message), std::move(user_message), changed};
}

}  // namespace

std::uint64_t missing_media_count(const models::Project& project) {
  std::uint64_t missing = 0;
  for (const auto& [id, media] : project.media) {
    if (!media_file_present(media.path)) ++missing;
  }
  return missing;
}

ProjectSessionSummary new_session(engine::Engine& engine) {
  engine.reset_untitled();
  core::log_info(T, texts::kNewSession);
  return ProjectSessionSummary{engine.project().name, std::nullopt, missing_media_count(engine.project()), true};
}

SessionOutcome open_project(engine::Engine& engine, const std::filesystem::path& path) {
  const std::string shown = path_text(path);
  // Loading keeps media whose files are gone: the projection lists them for relinking.
  auto applied = engine.apply(engine::Action::LoadProject{path});
  if (!applied) {
    const std::string e = applied.error().display();
    return failure(core::fill(texts::kOpenFailed, {shown, e}), core::fill(texts::kOpenFailedUser, {shown, e}), false);
  }
  if (applied.value().kind != engine::EngineEventKind::Loaded) {
    const std::string e = applied.value().debug();
    return failure(core::fill(texts::kOpenUnexpected, {shown, e}), core::fill(texts::kOpenUnexpectedUser, {shown, e}), false);
  }
  const auto& bound = engine.bound_path();
  if (!bound) return failure(core::fill(texts::kOpenUnbound, {shown}), std::string(texts::kOpenUnboundUser), true);
  const models::Project& project = engine.project();
  core::log_info(T, texts::kOpenedProject, {{"path", path_text(*bound)}, {"pool", project.media.size()}});
  return ProjectSessionSummary{project.name, *bound, missing_media_count(project), false};
}

SessionOutcome apply_template(engine::Engine& engine, const TemplateRequest& request, const PublishContext& ctx) {
  const std::string shown = path_text(request.path);
  auto applied = engine.apply(engine::Action::ApplyTemplate{request.path, request.picks});
  if (!applied) {
    const std::string e = applied.error().display();
    return failure(core::fill(texts::kTemplateFailed, {shown, e}), core::fill(texts::kTemplateFailedUser, {e}), false);
  }
  if (applied.value().kind != engine::EngineEventKind::AppliedTemplate) {
    const std::string e = applied.value().debug();
    return failure(core::fill(texts::kTemplateUnexpected, {shown, e}), core::fill(texts::kTemplateUnexpectedUser, {e}), false);
  }
  core::log_info(T, texts::kAppliedTemplate, {{"template", shown}, {"pool", engine.project().media.size()}});
  auto draft = ctx.drafts ? ctx.drafts->create_draft_folder()
                          : core::Result<std::filesystem::path, std::string>(core::err(std::string(texts::kNoDraftStore)));
  if (!draft) {
    return failure(core::fill(texts::kTemplateNoDraft, {shown, draft.error()}), core::fill(texts::kTemplateNoDraftUser, {draft.error()}),
                   true);
  }
  auto saved = save_project(engine, draft.value(), ctx, false);
  if (!saved) {
    const auto& bound = engine.bound_path();
    const std::string binding = bound ? path_text(*bound) : std::string(texts::kUnbound);
    return failure(core::fill(texts::kTemplateDraftSave, {shown, path_text(draft.value()), saved.error(), binding}),
                   core::fill(texts::kTemplateDraftSaveUser, {saved.error()}), true);
  }
  return ProjectSessionSummary{engine.project().name, saved.value(), missing_media_count(engine.project()), false};
}

std::optional<SessionFailure> save_before_switch(engine::Engine& engine, const PublishContext& ctx) {
  if (!engine.is_dirty() || !engine.bound_path()) return std::nullopt;
  auto saved = save_project(engine, std::nullopt, ctx, false);
  if (saved) return std::nullopt;
  return failure(core::fill(texts::kSwitchRefused, {saved.error()}), core::fill(texts::kSwitchRefusedUser, {saved.error()}), false);
}

SessionOutcome finish_session_change(SessionOutcome outcome, engine::Engine& engine, const PublishContext& ctx,
                                     bool post_messages) {
  const auto* failed = std::get_if<SessionFailure>(&outcome);
  if (failed != nullptr && post_messages) publish_session_error(ctx, failed->user_message);
  if (failed == nullptr || failed->changed) {
    for (const auto& [id, media] : engine.project().media) {
      if (media_file_present(media.path)) enqueue_media_background_work(media, ctx);
    }
    publish_project_projection(engine, ctx);
    publish_session_epoch(ctx);
  }
  return outcome;
}

}  // namespace velmora::worker
