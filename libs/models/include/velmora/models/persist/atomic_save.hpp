#pragma once
// Replacing a project file so that the destination holds, at every moment, the complete previous
// document or the complete new one.
//
//   <dir>/.velmora-project-tmp-<pid>-<n>       the new bytes, created exclusively, given the
//                                              destination's permissions, written, flushed
//        rename over <dest>, flush <dir>       the normal path
//   <dir>/.velmora-project-backup-<pid>-<n>/   only when that rename fails: the previous file
//        original                              is moved here, the new one installed, and the
//                                              previous one put back if installing fails
//
// <n> comes from one process-wide counter shared by both markers; every name made uses a number,
// whether or not it is then taken. Symbolic links and directories are refused as destinations.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/types.h>

#include "velmora/core/result.hpp"
#include "velmora/models/persist/file_ops.hpp"
#include "velmora/models/persist/io_error.hpp"

namespace velmora::models {

// Name allocations tried before giving up (temporary file, and again for the backup directory).
inline constexpr int kSiblingAttempts = 128;

// Absent (nullopt), or present with its permission bits.
core::Result<std::optional<mode_t>, IoError> project_destination_check(FileOps& ops, const std::filesystem::path& dest);

// "<dir>/.velmora-project-<marker>-<pid>-<n>", drawing n from the counter.
core::Result<std::filesystem::path, IoError> project_unique_sibling_path(const std::filesystem::path& dest,
                                                                         std::string_view marker);

// Writes `bytes` to `dest` by the scheme above.
core::Result<void, IoError> project_atomic_write(FileOps& ops, const std::filesystem::path& dest,
                                                 std::string_view bytes);
inline core::Result<void, IoError> project_atomic_write(const std::filesystem::path& dest, std::string_view bytes) {
  return project_atomic_write(system_file_ops(), dest, bytes);
}

// Removes the temporary file; a failure other than "already gone" is appended to `error`.
IoError project_remove_temporary(FileOps& ops, const std::filesystem::path& temp, IoError error);
// Removes the empty backup directory; a failure other than "already gone" is appended to `error`.
IoError project_remove_backup_dir(FileOps& ops, const std::filesystem::path& dir, IoError error);

}  // namespace velmora::models
