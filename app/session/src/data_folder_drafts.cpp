// The draft store bound to one drafts root.

#include "velmora/session/data_folder_drafts.hpp"

#include "draft_checks.hpp"
#include "texts.hpp"
#include "velmora/core/log.hpp"
#include "velmora/session/draft_identity.hpp"

namespace velmora::session {

namespace {

using Kind = DraftError::Kind;

}  // namespace

DraftResult<std::vector<DraftEntry>> DataFolderDrafts::list() const { return list_drafts(root_); }

DraftResult<fs::path> DataFolderDrafts::create() {
  auto draft = create_draft_dir(root_);
  if (!draft) return core::err(std::move(draft).error());
  return std::move(draft->project);
}

DraftResult<fs::path> DataFolderDrafts::import(const fs::path& source) { return import_project_file(root_, source); }

DraftResult<fs::path> DataFolderDrafts::project_path(std::string_view draft_id) const {
  fs::path project = root_ / std::string(draft_id) / kProjectFileName;
  auto id = draft_id_from_project_path_under(root_, project);
  if (!id) return core::err(std::move(id).error());
  auto canonical_root = detail::inspect_draft_root(root_);
  if (!canonical_root) return core::err(std::move(canonical_root).error());
  if (!*canonical_root) return core::err(detail::check_error(Kind::NotFound, texts::kMetaRootMissing, root_));
  auto folder = detail::inspect_draft_dir(**canonical_root, *id);
  if (!folder) return core::err(std::move(folder).error());
  if (!*folder) return core::err(detail::check_error(Kind::NotFound, texts::kMetaDirMissing, project));
  auto exists = detail::inspect_draft_project_file(**folder);
  if (!exists) return core::err(std::move(exists).error());
  if (!*exists) {
    return core::err(detail::os_error(texts::kOpInspectProject, project, std::make_error_code(std::errc::no_such_file_or_directory)));
  }
  return project;
}

DraftResult<bool> DataFolderDrafts::remove(std::string_view draft_id) {
  const fs::path project = root_ / std::string(draft_id) / kProjectFileName;
  auto removed = delete_draft_dir(root_, project);
  if (!removed) {
    core::log_warn(texts::kTargetDrafts, texts::kLogDeletionFailed,
                   {{"project", display_path_for_message(project)}, {"error", removed.error().message}});
  }
  return removed;
}

void DataFolderDrafts::write_meta(const fs::path& project, std::string_view name) {
  if (auto written = write_draft_meta(root_, project, name); !written) {
    core::log_warn(texts::kTargetDrafts, texts::kLogMetaWriteFailed,
                   {{"project", display_path_for_message(project)}, {"error", written.error().message}});
  }
}

core::Result<fs::path, std::string> DataFolderDrafts::create_draft_folder() {
  auto created = create();
  if (!created) return core::err(std::move(created).error().message);
  return std::move(created).value();
}

void DataFolderDrafts::update_draft_meta(const fs::path& project_file, const std::string& name) {
  // Saves outside the drafts root (a project the user keeps elsewhere) have no meta.json.
  if (!draft_id_from_project_path_under(root_, project_file)) return;
  write_meta(project_file, name);
}

}  // namespace velmora::session
