#pragma once
// Replacing a project file (or a template) so that the destination holds, at every moment, the
// complete previous document or the complete new one. It is core::atomic_replace with the
// project's sibling names and texts:
//
//   <dir>/.velmora-project-tmp-<pid>-<n>       the new bytes, created exclusively, given the
//                                              destination's permissions, written, flushed
//        rename over <dest>, flush <dir>       the normal path
//   <dir>/.velmora-project-backup-<pid>-<n>/   only when that rename fails: the previous file
//        original                              is moved here, the new one installed, and the
//                                              previous one put back if installing fails
//
// <n> comes from core's process-wide sibling counter; every name made uses a number, whether or
// not it is then taken. Symbolic links and anything but a regular file are refused as
// destinations. A temporary whose process no longer runs (a save that was killed) is removed by
// the next save into the same folder.

#include <filesystem>
#include <string_view>

#include "velmora/core/file_ops.hpp"
#include "velmora/core/result.hpp"
#include "velmora/models/persist/io_error.hpp"

namespace velmora::models {

// Name allocations tried before giving up (temporary file, and again for the backup directory).
inline constexpr int kSiblingAttempts = 128;

// Writes `bytes` to `dest` by the scheme above.
core::Result<void, IoError> project_atomic_write(core::FileOps& ops, const std::filesystem::path& dest,
                                                 std::string_view bytes);
inline core::Result<void, IoError> project_atomic_write(const std::filesystem::path& dest, std::string_view bytes) {
  return project_atomic_write(core::system_file_ops(), dest, bytes);
}

}  // namespace velmora::models
