// Listing the drafts for the launch screen.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "draft_checks.hpp"
#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/session/draft_identity.hpp"
#include "velmora/session/draft_store.hpp"

namespace velmora::session {

namespace {

using detail::os_error;

std::optional<fs::file_time_type> modified_time(const fs::path& file) {
  std::error_code ec;
  const auto status = fs::symlink_status(file, ec);
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return time;
}

// One entry of the root that is named like a draft: listed when it holds a project file, with
// the reason when something about it cannot be used. Nothing of it is changed.
std::optional<DraftEntry> list_entry(const fs::path& root, const fs::path& canonical_root, const std::string& id) {
  DraftEntry entry;
  entry.id = id;
  entry.project = root / id / kProjectFileName;
  entry.name = std::string(texts::kUntitledProject);
  const fs::path folder = canonical_root / id;
  auto status = detail::inspect_entry(folder);
  if (!status || !*status) return std::nullopt;  // gone meanwhile, or not even inspectable: no draft to show
  const bool is_link = (*status)->is_symlink;
  if (!is_link && !(*status)->is_directory) return std::nullopt;  // a plain file is not a draft folder
  if (is_link) {
    // Possibly a draft moved elsewhere: shown, never followed.
    entry.problem = core::fill(texts::kDraftUnusable, {std::string(texts::kDirSymlink)});
    return entry;
  }
  auto project = detail::inspect_draft_project_file(folder);
  if (project && !*project) return std::nullopt;  // not a draft yet: its project was never saved
  if (!project) {
    entry.problem = core::fill(texts::kDraftUnusable, {project.error().message});
    return entry;
  }
  entry.modified = modified_time(folder / kProjectFileName);
  MetaRead meta = read_draft_meta(folder);
  entry.name = std::move(meta.name);
  entry.problem = std::move(meta.problem);
  return entry;
}

}  // namespace

DraftResult<std::vector<DraftEntry>> list_drafts(const fs::path& root) {
  auto found = detail::inspect_draft_root(root);
  if (!found) return core::err(std::move(found).error());
  if (!*found) return std::vector<DraftEntry>();
  const fs::path canonical_root = **found;

  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(canonical_root.c_str()), ::closedir);
  if (!dir) return core::err(os_error(texts::kOpReadRoot, canonical_root, {errno, std::system_category()}));
  std::vector<DraftEntry> entries;
  for (;;) {
    errno = 0;
    const dirent* d = ::readdir(dir.get());
    if (d == nullptr) {
      if (errno != 0) return core::err(os_error(texts::kOpReadRoot, canonical_root, {errno, std::system_category()}));
      break;
    }
    const std::string name = d->d_name;
    if (!core::utf8_valid(name)) continue;
    if (name.rfind(kTombstonePrefix, 0) == 0) continue;
    if (!is_canonical_draft_id(name)) continue;
    if (auto entry = list_entry(root, canonical_root, name)) entries.push_back(std::move(*entry));
  }
  if (auto v = detail::verify_draft_root_unchanged(root, canonical_root); !v) return core::err(std::move(v).error());

  std::stable_sort(entries.begin(), entries.end(), [](const DraftEntry& a, const DraftEntry& b) {
    if (a.modified.has_value() != b.modified.has_value()) return a.modified.has_value();
    if (a.modified && *a.modified != *b.modified) return *a.modified > *b.modified;
    return a.project < b.project;
  });
  return entries;
}

}  // namespace velmora::session
