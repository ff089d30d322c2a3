// Pointing media at other files: one media, or every missing one found in a folder.

#include <algorithm>
#include <system_error>

#include "velmora/core/format.hpp"
#include "handlers_project.hpp"
#include "id_text.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_project.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetProject;

std::string logged(std::string message) {
  core::log_error(T, message);
  return message;
}

struct Candidate {
  models::MediaId media;
  std::filesystem::path path;
};

std::vector<Candidate> folder_candidates(const models::Project& project, const std::filesystem::path& folder) {
  std::vector<Candidate> found;
  for (const auto& [id, media] : project.media) {
    if (media_file_present(media.path)) continue;
    const std::filesystem::path name = media.path.filename();
    if (name.empty()) continue;
    std::filesystem::path joined = folder / name;
    if (!media_file_present(joined)) continue;
    found.push_back(Candidate{id, std::move(joined)});
  }
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.media < b.media; });
  return found;
}

std::string ids_text(const std::vector<RelinkedMedia>& relinked) {
  std::string out;
  for (const RelinkedMedia& r : relinked) {
    if (!out.empty()) out += ", ";
    out += std::to_string(r.media.value);
  }
  return out;
}

}  // namespace

RelinkResult relink_media(engine::Engine& engine, std::string_view media, std::string_view path,
                          const PublishContext& ctx, bool with_context) {
  const auto id = parse_id<models::MediaId>(media);
  if (!id) return core::err(logged(core::fill(texts::kRelinkUnparsable, {media})));
  const std::string id_text = std::to_string(id->value);
  auto applied = engine.apply(engine::Action::RelinkMedia{*id, std::filesystem::path(std::string(path))});
  if (!applied) {
    const std::string e = applied.error().display();
    std::string message = logged(core::fill(texts::kRelinkFailed, {id_text, path, e}));
    if (with_context) publish_session_error(ctx, core::fill(texts::kRelinkFailedUser, {path, e}));
    return core::err(std::move(message));
  }
  const engine::EngineEvent& event = applied.value();
  if (event.kind != engine::EngineEventKind::Relinked) {
    return core::err(logged(core::fill(texts::kRelinkUnexpected, {id_text, path, event.debug()})));
  }
  if (event.media != *id) {
    return core::err(logged(core::fill(texts::kRelinkMismatch, {id_text, std::to_string(event.media.value)})));
  }
  core::log_info(T, texts::kRelinkedMedia, {{"relinked", id->value}, {"path", path}});
  const models::MediaSource* entry = models::project_media_by_id(engine.project(), *id);
  if (entry == nullptr) return core::err(core::fill(texts::kRelinkMissing, {id_text}));
  RelinkedMedia relinked{entry->path, *id};
  if (with_context) {
    enqueue_media_background_work(*entry, ctx);
    publish_project_projection(engine, ctx);
  }
  return relinked;
}

FolderRelinkResult relink_folder(engine::Engine& engine, const std::filesystem::path& folder,
                                 engine::MediaProbe* probe, const PublishContext& ctx, bool with_context) {
  std::vector<Candidate> candidates = folder_candidates(engine.project(), folder);
  if (candidates.empty()) return core::err(core::fill(texts::kFolderNothingFound, {path_text(folder)}));
  for (Candidate& c : candidates) {
    const std::string id_text = std::to_string(c.media.value);
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::canonical(c.path, ec);
    if (ec) return core::err(logged(core::fill(texts::kFolderPreflight, {id_text, path_text(c.path), ec.message()})));
    if (probe != nullptr) {
      auto probed = probe->probe(canonical);
      if (!probed) {
        return core::err(
            logged(core::fill(texts::kFolderPreflight, {id_text, path_text(canonical), probed.error().display()})));
      }
    }
    c.path = std::move(canonical);
  }
  std::vector<RelinkedMedia> relinked;
  std::vector<std::string> failures;
  for (const Candidate& c : candidates) {
    const std::string id_text = std::to_string(c.media.value);
    const std::string shown = path_text(c.path);
    auto applied = engine.apply(engine::Action::RelinkMedia{c.media, c.path});
    if (!applied) {
      failures.push_back(logged(core::fill(texts::kFolderRelinkFailed, {id_text, shown, applied.error().display()})));
      continue;
    }
    const engine::EngineEvent& event = applied.value();
    if (event.kind != engine::EngineEventKind::Relinked) {
      failures.push_back(logged(core::fill(texts::kFolderUnexpected, {id_text, shown, event.debug()})));
      continue;
    }
    const models::MediaSource* entry = models::project_media_by_id(engine.project(), event.media);
    if (entry == nullptr) {
      failures.push_back(logged(core::fill(texts::kFolderDisappeared, {std::to_string(event.media.value), shown})));
      continue;
    }
    if (with_context) enqueue_media_background_work(*entry, ctx);
    relinked.push_back(RelinkedMedia{entry->path, event.media});
  }
  std::sort(relinked.begin(), relinked.end(), [](const auto& a, const auto& b) { return a.media < b.media; });
  if (!relinked.empty()) {
    core::log_info(T, texts::kFolderRelinked, {{"count", relinked.size()}, {"folder", path_text(folder)}});
    if (with_context) publish_project_projection(engine, ctx);
  }
  if (failures.empty()) return relinked;
  std::string joined;
  for (const std::string& f : failures) {
    if (!joined.empty()) joined += "; ";
    joined += f;
  }
  const std::string kept = relinked.empty() ? std::string(texts::kFolderNoneSucceeded)
                                            : core::fill(texts::kFolderKept, {ids_text(relinked)});
  return core::err(core::fill(texts::kFolderPartial, {kept, joined}));
}

}  // namespace velmora::worker
