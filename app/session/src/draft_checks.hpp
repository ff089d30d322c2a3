#pragma once
// The checks every draft operation makes before it touches the disk, and the removal of a draft
// folder through a tombstone. Every inspection looks at the entry itself and never follows a
// link; a root or folder is canonicalised and inspected again, and every path's parent is
// compared with the canonical root, so a change made by another program between two steps is
// caught.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "velmora/core/file_ops.hpp"
#include "velmora/session/draft_error.hpp"

namespace velmora::session::detail {

namespace fs = std::filesystem;

// The three error forms, with the path shown by display_path_for_message.
DraftError check_error(DraftError::Kind kind, std::string_view check, const fs::path& path);
DraftError os_error(std::string_view operation, const fs::path& path, std::error_code error);

// lstat of `path`; absent when it does not exist.
core::Result<std::optional<core::FileStatus>, std::error_code> inspect_entry(const fs::path& path);
bool is_real_dir(const std::optional<core::FileStatus>& status);

// Absent (nullopt), or present with the canonical root.
DraftResult<std::optional<fs::path>> inspect_draft_root(const fs::path& root);
DraftResult<void> verify_draft_root_unchanged(const fs::path& root, const fs::path& canonical_root);
// Absent, or present with the canonical draft folder (directly under the canonical root).
DraftResult<std::optional<fs::path>> inspect_draft_dir(const fs::path& canonical_root, std::string_view id);
// Whether <folder>/project.velmora exists (a link or a directory there is an error).
DraftResult<bool> inspect_draft_project_file(const fs::path& folder);
// <folder>/meta.json may be absent or a regular file; a link or a directory is an error.
DraftResult<void> check_draft_meta_path(const fs::path& folder);

// Renames the folder to a fresh tombstone in the root, then removes the tombstone (a failure of
// that last step is logged; the draft is gone all the same). False when the folder was not there.
DraftResult<bool> tombstone_draft_dir(const fs::path& canonical_root, const fs::path& folder);
DraftResult<void> remove_draft_tombstone(const fs::path& canonical_root, const fs::path& tombstone);

}  // namespace velmora::session::detail
