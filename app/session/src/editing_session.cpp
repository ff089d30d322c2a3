// The editing session's requests and its thread.

#include "velmora/session/editing_session.hpp"

#include <system_error>
#include <utility>

#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/session/draft_identity.hpp"
#include "velmora/session/media_protection.hpp"

namespace velmora::session {

namespace {

constexpr std::string_view T = texts::kTargetSession;

template <class F>
void post(const SessionEnv& env, F&& body) {
  if (!env.poster) return;
  auto posted = env.poster->post([view = env.view, body = std::forward<F>(body)]() mutable {
    if (auto v = view.lock()) body(*v);
  });
  if (!posted) core::log_debug(T, core::fill(texts::kLogPostFailed, {posted.error()}));
}

void show_message(const SessionEnv& env, std::string message) {
  core::log_error(T, texts::kLogSessionFailed, {{"error", message}});
  post(env, [message = std::move(message)](SessionView& v) mutable { v.show_message(std::move(message)); });
}

void show_drafts(const SessionEnv& env) {
  post(env, [listing = list_for_launch_screen(*env.drafts)](SessionView& v) mutable { v.show_drafts(std::move(listing)); });
}

void open_project(const SessionEnv& env, const fs::path& project) {
  if (env.download_cache) protect_target_project_media(*env.download_cache, project);
  if (auto opened = env.host->open(project); !opened) show_message(env, std::move(opened).error());
}

void new_project(const SessionEnv& env) {
  auto draft = env.drafts->create();
  if (!draft) {
    core::log_error(T, core::fill(texts::kLogNewProjectFailed, {draft.error().message}));
    post(env, [message = core::fill(texts::kNewProjectFailed, {draft.error().message})](SessionView& v) mutable {
      v.show_message(std::move(message));
    });
    return;
  }
  // The worker saves the open project first and refuses when it cannot: then the empty draft
  // goes again and the open project stays as it is.
  if (auto fresh = env.host->new_session(); !fresh) {
    (void)env.drafts->remove(draft_id_from_project_path_under(env.drafts->root(), *draft).value_or(std::string()));
    show_message(env, std::move(fresh).error());
    return;
  }
  if (auto saved = env.host->save(*draft); !saved) {
    show_message(env, core::fill(texts::kNewProjectUnsaved, {saved.error()}));
  }
}

void delete_draft(const SessionEnv& env, const req::DeleteDraft& r) {
  auto removed = env.drafts->remove(r.draft_id);
  if (!removed) {
    show_message(env, core::fill(texts::kDeleteFailed, {removed.error().message}));
  } else if (*removed && !r.open_project.empty() && fs::path(r.open_project) == env.drafts->root() / r.draft_id / kProjectFileName) {
    // Its folder is gone: nothing may save into it again.
    core::log_info(T, texts::kLogCloseDeleted);
    if (auto fresh = env.host->new_session(); !fresh) show_message(env, std::move(fresh).error());
  }
  show_drafts(env);
}

}  // namespace

DraftListing list_for_launch_screen(const DataFolderDrafts& drafts) {
  auto listed = drafts.list();
  if (!listed) {
    core::log_warn(texts::kTargetDrafts, texts::kLogListingFailed, {{"error", listed.error().message}});
    return DraftListing{{}, std::move(listed).error().message};
  }
  return DraftListing{std::move(listed).value(), {}};
}

void handle_session_request(const SessionEnv& env, SessionRequest request) {
  std::visit(
      [&env](auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, req::NewProject>) {
          new_project(env);
        } else if constexpr (std::is_same_v<R, req::OpenDraft>) {
          auto project = env.drafts->project_path(r.draft_id);
          if (!project) return show_message(env, core::fill(texts::kOpenDraftFailed, {project.error().message}));
          open_project(env, *project);
        } else if constexpr (std::is_same_v<R, req::ImportFile>) {
          auto imported = env.drafts->import(r.source);
          if (!imported) {
            return show_message(env, core::fill(texts::kImportFailed, {core::utf8_lossy(r.source.filename().native()),
                                                                        imported.error().message}));
          }
          open_project(env, *imported);
        } else if constexpr (std::is_same_v<R, req::DeleteDraft>) {
          delete_draft(env, r);
        } else if constexpr (std::is_same_v<R, req::RefreshDrafts>) {
          show_drafts(env);
        } else if constexpr (std::is_same_v<R, req::GoHome>) {
          if (r.save) {
            if (auto saved = env.host->save(std::nullopt); !saved) {
              return show_message(env, core::fill(texts::kHomeSaveFailed, {saved.error()}));
            }
          }
          show_drafts(env);
          post(env, [](SessionView& v) { v.show_launch_screen(); });
        } else if constexpr (std::is_same_v<R, req::Quit>) {
          if (r.save) {
            if (auto saved = env.host->save(std::nullopt); !saved) {
              return show_message(env, core::fill(texts::kQuitSaveFailed, {saved.error()}));
            }
          }
          post(env, [](SessionView& v) { v.quit_ready(); });
        } else {
          static_assert(std::is_same_v<R, req::Stop>);
        }
      },
      request);
}

core::Result<std::unique_ptr<SessionWorker>, std::string> SessionWorker::start(SessionEnv env) {
  auto [tx, rx] = core::channel<SessionRequest>();
  std::thread thread;
  try {
    thread = core::spawn_named("velmora-session", [rx = std::move(rx), env = std::move(env)]() mutable {
      while (auto request = rx.recv()) {
        if (std::holds_alternative<req::Stop>(*request)) break;
        handle_session_request(env, std::move(*request));
      }
    });
  } catch (const std::system_error& e) {
    return core::err(std::string(e.what()));
  }
  return std::unique_ptr<SessionWorker>(new SessionWorker(std::move(tx), std::move(thread)));
}

SessionWorker::~SessionWorker() { stop(); }

void SessionWorker::stop() {
  if (!thread_.joinable()) return;
  (void)sender_.send(req::Stop{});
  thread_.join();
}

}  // namespace velmora::session
