// Inspections of the drafts root, a draft folder and its files; removal through a tombstone.

#include "draft_checks.hpp"

#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/session/draft_identity.hpp"

namespace velmora::session::detail {

namespace {

using Kind = DraftError::Kind;

constexpr int kTombstoneAttempts = 128;

// The root's canonical form, which also resolves links above it (allowed: only the root itself
// and what lies below it may not be links).
DraftResult<fs::path> canonical(const fs::path& path, std::string_view operation) {
  std::error_code ec;
  fs::path resolved = fs::canonical(path, ec);
  if (ec) return core::err(os_error(operation, path, ec));
  return resolved;
}

}  // namespace

DraftError check_error(Kind kind, std::string_view check, const fs::path& path) {
  return DraftError{kind, core::fill(texts::kCheckForm, {check, display_path_for_message(path)})};
}

DraftError os_error(std::string_view operation, const fs::path& path, std::error_code error) {
  return DraftError{DraftError::kind_of(error),
                    core::fill(texts::kOsForm, {operation, display_path_for_message(path), core::os_error_text(error)})};
}

core::Result<std::optional<core::FileStatus>, std::error_code> inspect_entry(const fs::path& path) {
  return core::system_file_ops().inspect(path);
}

bool is_real_dir(const std::optional<core::FileStatus>& status) {
  return status && status->is_directory && !status->is_symlink;
}

DraftResult<std::optional<fs::path>> inspect_draft_root(const fs::path& root) {
  auto entry = inspect_entry(root);
  if (!entry) return core::err(os_error(texts::kOpInspectRoot, root, entry.error()));
  if (!*entry) return std::optional<fs::path>();
  if ((*entry)->is_symlink) return core::err(check_error(Kind::PermissionDenied, texts::kRootSymlink, root));
  if (!(*entry)->is_directory) return core::err(check_error(Kind::InvalidInput, texts::kRootNotDir, root));
  auto resolved = canonical(root, texts::kOpCanonRoot);
  if (!resolved) return core::err(std::move(resolved).error());
  auto again = inspect_entry(*resolved);
  if (!again) return core::err(os_error(texts::kOpInspectCanonRoot, *resolved, again.error()));
  if (!is_real_dir(*again)) return core::err(check_error(Kind::PermissionDenied, texts::kCanonicalRootNotReal, *resolved));
  return std::optional<fs::path>(std::move(resolved).value());
}

DraftResult<void> verify_draft_root_unchanged(const fs::path& root, const fs::path& canonical_root) {
  auto now = inspect_draft_root(root);
  if (!now) return core::err(std::move(now).error());
  if (!*now) return core::err(check_error(Kind::NotFound, texts::kRootDisappeared, root));
  if (**now != canonical_root) return core::err(check_error(Kind::PermissionDenied, texts::kRootChanged, root));
  return {};
}

DraftResult<std::optional<fs::path>> inspect_draft_dir(const fs::path& canonical_root, std::string_view id) {
  const fs::path folder = canonical_root / std::string(id);
  auto entry = inspect_entry(folder);
  if (!entry) return core::err(os_error(texts::kOpInspectDir, folder, entry.error()));
  if (!*entry) return std::optional<fs::path>();
  if ((*entry)->is_symlink) return core::err(check_error(Kind::PermissionDenied, texts::kDirSymlink, folder));
  if (!(*entry)->is_directory) return core::err(check_error(Kind::InvalidInput, texts::kDirNotDir, folder));
  auto resolved = canonical(folder, texts::kOpCanonDir);
  if (!resolved) return core::err(std::move(resolved).error());
  if (resolved->parent_path() != canonical_root) {
    return core::err(check_error(Kind::PermissionDenied, texts::kDirNotUnderRoot, folder));
  }
  auto again = inspect_entry(*resolved);
  if (!again) return core::err(os_error(texts::kOpReinspectDir, *resolved, again.error()));
  if (!is_real_dir(*again)) return core::err(check_error(Kind::PermissionDenied, texts::kCanonicalDirNotReal, *resolved));
  return std::optional<fs::path>(std::move(resolved).value());
}

DraftResult<bool> inspect_draft_project_file(const fs::path& folder) {
  const fs::path file = folder / kProjectFileName;
  auto entry = inspect_entry(file);
  if (!entry) return core::err(os_error(texts::kOpInspectProject, file, entry.error()));
  if (!*entry) return false;
  if ((*entry)->is_symlink) return core::err(check_error(Kind::PermissionDenied, texts::kProjectSymlink, file));
  if ((*entry)->is_directory) return core::err(check_error(Kind::InvalidInput, texts::kProjectNotRegular, file));
  return true;
}

DraftResult<void> check_draft_meta_path(const fs::path& folder) {
  const fs::path file = folder / kMetaFileName;
  auto entry = inspect_entry(file);
  if (!entry) return core::err(os_error(texts::kOpInspectMeta, file, entry.error()));
  if (!*entry) return {};
  if ((*entry)->is_symlink) return core::err(check_error(Kind::PermissionDenied, texts::kMetaSymlink, file));
  if ((*entry)->is_directory) return core::err(check_error(Kind::InvalidInput, texts::kMetaNotRegular, file));
  return {};
}

DraftResult<bool> tombstone_draft_dir(const fs::path& canonical_root, const fs::path& folder) {
  if (folder.parent_path() != canonical_root) {
    return core::err(check_error(Kind::PermissionDenied, texts::kTombstoneOutside, folder));
  }
  auto entry = inspect_entry(folder);
  if (!entry) return core::err(os_error(texts::kOpInspectBeforeTombstone, folder, entry.error()));
  if (!*entry) return false;
  if (!is_real_dir(*entry)) return core::err(check_error(Kind::PermissionDenied, texts::kTombstoneChanged, folder));

  std::optional<fs::path> tombstone;
  for (int attempt = 0; attempt < kTombstoneAttempts && !tombstone; ++attempt) {
    fs::path candidate = canonical_root / (std::string(kTombstonePrefix) + process_id_hex() + "-" + draft_unique_suffix());
    auto taken = inspect_entry(candidate);
    if (!taken) return core::err(os_error(texts::kOpInspectProspectiveTombstone, candidate, taken.error()));
    if (!*taken) tombstone = std::move(candidate);
  }
  if (!tombstone) return core::err(DraftError{Kind::AlreadyExists, std::string(texts::kTombstoneExhausted)});

  // The one step that changes the disk: before it the draft is untouched, after it it is gone.
  // No-replace, so a tombstone name taken meanwhile is never overwritten.
  if (const std::error_code ec = core::system_file_ops().rename_noreplace(folder, *tombstone)) {
    if (ec == std::errc::no_such_file_or_directory) {
      auto still = inspect_entry(folder);
      if (still && !*still) return false;
    }
    return core::err(os_error(texts::kOpRenameToTombstone, folder, ec));
  }
  if (auto removed = remove_draft_tombstone(canonical_root, *tombstone); !removed) {
    core::log_warn(texts::kTargetDrafts, texts::kLogTombstoneCleanup,
                   {{"path", display_path_for_message(*tombstone)}, {"error", removed.error().message}});
  }
  return true;
}

DraftResult<void> remove_draft_tombstone(const fs::path& canonical_root, const fs::path& tombstone) {
  if (tombstone.parent_path() != canonical_root) {
    return core::err(check_error(Kind::PermissionDenied, texts::kCleanOutside, tombstone));
  }
  auto entry = inspect_entry(tombstone);
  if (!entry) return core::err(os_error(texts::kOpInspectTombstone, tombstone, entry.error()));
  if (!is_real_dir(*entry)) return core::err(check_error(Kind::PermissionDenied, texts::kTombstoneNotReal, tombstone));
  // remove_all removes links it meets inside, never what they point to.
  std::error_code ec;
  fs::remove_all(tombstone, ec);
  if (ec) return core::err(os_error(texts::kOpRemoveTombstone, tombstone, ec));
  return {};
}

}  // namespace velmora::session::detail
