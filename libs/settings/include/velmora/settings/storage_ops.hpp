#pragma once
// Storage building blocks and walks: validating a relocation, temporary folders, link copies,
// rollback, removal, measurement, clearing, the copy fallback and the relocation driver.
//
// No link is ever followed: walks run on directory descriptors (openat with O_NOFOLLOW |
// O_DIRECTORY, fstatat with AT_SYMLINK_NOFOLLOW), and a folder on another device than its parent
// is a mount point that is never entered.

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "velmora/core/cancel.hpp"
#include "velmora/core/file_ops.hpp"
#include "velmora/core/result.hpp"
#include "velmora/settings/storage_error.hpp"

namespace velmora::settings {

namespace fs = std::filesystem;
using core::Result;

struct RelocationPaths {
  fs::path source;
  fs::path destination;
};

// Bytes and entries of a walk; files and links count, folders do not.
struct StorageUsage {
  std::uint64_t bytes = 0;
  std::uint64_t entries = 0;
  bool operator==(const StorageUsage&) const = default;
};

struct RelocationOutcome {
  std::uint64_t bytes = 0;
  std::uint64_t entries = 0;
  bool used_copy_fallback = false;
  std::optional<std::string> cleanup_warning;
};

// ---- primitives ----
// Normalises and checks both paths (overlap, also through links), creates the destination's
// missing parents and gives the normalised pair.
Result<RelocationPaths, StorageError> storage_prepare_relocation(const fs::path& source, const fs::path& destination);
Result<fs::path, StorageError> storage_canonicalize_with_missing_tail(const fs::path& path);
// Nothing at all may stand at `path`: a link gives RootIsSymlink, anything else DestinationExists.
Result<void, StorageError> storage_ensure_destination_absent(const fs::path& path);
// A new empty folder ".velmora-storage-relocation-<pid>-<n>.tmp" in `folder`.
Result<fs::path, StorageError> storage_create_relocation_temp_dir(const fs::path& folder);
// Re-creates the link at `destination` with the same target text; the link is never followed.
Result<void, StorageError> storage_copy_symlink(const fs::path& source_link, const fs::path& destination);
bool storage_error_is_cross_device(std::error_code ec);
// Moves a relocated folder back from `current` to `previous`, which must be free.
Result<void, StorageError> storage_rollback_rename(const fs::path& current, const fs::path& previous,
                                                   core::FileOps& ops = core::system_file_ops());
// Deletes `path` and everything below it; a link is removed as a link.
Result<void, StorageError> storage_remove_tree(const fs::path& path, core::FileOps& ops = core::system_file_ops());
// Removes a file or a link (a folder link as a link; its target stays); never a real folder.
std::error_code storage_remove_entry(const fs::path& path, core::FileOps& ops = core::system_file_ops());
// lstat; none when nothing is there; other failures are StorageError::Io with `step`.
Result<std::optional<struct stat>, StorageError> storage_inspect_optional(const fs::path& path, const char* step);
Result<void, StorageError> storage_usage_add(StorageUsage& usage, std::uint64_t length);

// ---- walks ----
// Everything below `root`; a missing root measures 0 and 0.
Result<StorageUsage, StorageError> measure_cache_tree(const fs::path& root, const core::CancelToken& cancel);
// Removes everything below `root` (a real directory) and keeps the folder; gives what it removed.
Result<StorageUsage, StorageError> clear_cache_tree_contents(const fs::path& root, const core::CancelToken& cancel,
                                                            core::FileOps& ops = core::system_file_ops());
// Copies `source` into a temporary sibling of `destination`, then installs it without ever
// replacing anything that appeared at `destination` meanwhile.
Result<void, StorageError> copy_cache_tree(const fs::path& source, const fs::path& destination,
                                           const core::CancelToken& cancel, core::FileOps& ops = core::system_file_ops());

// ---- relocation ----
// Records the new place (writes the settings file). An exception escaping it counts as a failure.
using PersistStep = std::function<Result<void, std::string>()>;

// Moves a cache folder by rename, or by copy across devices; runs `persist` before anything old
// is removed and undoes the move when it fails. Failure texts are bounded.
Result<RelocationOutcome, std::string> relocate_cache_folder(const fs::path& source, const fs::path& destination,
                                                             const core::CancelToken& cancel, const PersistStep& persist,
                                                             core::FileOps& ops = core::system_file_ops());

}  // namespace velmora::settings
