#pragma once
// Project handlers: which project the worker holds, where it is stored and which files its media
// point at. Most return a result; the plain commands drop it (or show a failure), the reply
// forms send it back. `with_context` false runs the operation without publishing anything.

#include <filesystem>
#include <optional>
#include <string_view>

#include "velmora/engine/engine.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "velmora/worker/reply.hpp"

namespace velmora::worker {

// Pool entries whose file metadata cannot be read.
std::uint64_t missing_media_count(const models::Project& project);

ProjectSessionSummary new_session(engine::Engine& engine);
SessionOutcome open_project(engine::Engine& engine, const std::filesystem::path& path);
SessionOutcome apply_template(engine::Engine& engine, const TemplateRequest& request, const PublishContext& ctx);
// Before a new, opened or template session replaces a bound project with unsaved changes, that
// project is saved; when the save fails the switch is refused with this failure and the open
// project stays. Nothing when the switch may go ahead.
std::optional<SessionFailure> save_before_switch(engine::Engine& engine, const PublishContext& ctx);
// Shows a failure (when `post_messages`), and for a summary or a failure that changed the
// session: announces the pool's media to the media workers, publishes the projection and bumps
// the session epoch. The outcome comes back unchanged.
SessionOutcome finish_session_change(SessionOutcome outcome, engine::Engine& engine, const PublishContext& ctx,
                                     bool post_messages);

// To `target`, else to the bound path; the bound path after the save, or a message.
SaveResult save_project(engine::Engine& engine, const std::optional<std::filesystem::path>& target,
                        const PublishContext& ctx, bool with_context);

RelinkResult relink_media(engine::Engine& engine, std::string_view media, std::string_view path,
                          const PublishContext& ctx, bool with_context);
// Every missing media whose file name is found directly in `folder`, all probed before any is
// relinked. `probe` may be absent (then the engine's relink does the probing).
FolderRelinkResult relink_folder(engine::Engine& engine, const std::filesystem::path& folder,
                                 engine::MediaProbe* probe, const PublishContext& ctx, bool with_context);

void delete_media(engine::Engine& engine, const PublishContext& ctx, const cmd::DeleteMedia& c);

}  // namespace velmora::worker
