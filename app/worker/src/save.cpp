// Saving the project through the engine's atomic project save.

#include "velmora/core/format.hpp"
#include "handlers_project.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_project.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

SaveResult save_project(engine::Engine& engine, const std::optional<std::filesystem::path>& target,
                        const PublishContext& ctx, bool with_context) {
  std::optional<std::filesystem::path> path = target ? target : engine.bound_path();
  if (!path) return core::err(std::string(texts::kSaveNothingBound));
  const std::string shown = path_text(*path);
  auto applied = engine.apply(engine::Action::SaveProject{*path});
  if (!applied) {
    const std::string e = applied.error().display();
    std::string message = core::fill(texts::kSaveFailed, {shown, e});
    core::log_error(texts::kTargetProject, message);
    if (with_context) publish_session_error(ctx, core::fill(texts::kSaveFailedUser, {shown, e}));
    return core::err(std::move(message));
  }
  if (applied.value().kind != engine::EngineEventKind::Saved) {
    std::string message = core::fill(texts::kSaveUnexpected, {shown, applied.value().debug()});
    core::log_error(texts::kTargetProject, message);
    return core::err(std::move(message));
  }
  if (ctx.drafts) ctx.drafts->update_draft_meta(*path, engine.project().name);
  if (with_context) publish_project_projection(engine, ctx);
  const auto& bound = engine.bound_path();
  if (!bound) return core::err(core::fill(texts::kSaveNoPath, {shown}));
  if (engine.is_dirty()) return core::err(core::fill(texts::kSaveDirty, {path_text(*bound)}));
  return *bound;
}

}  // namespace velmora::worker
