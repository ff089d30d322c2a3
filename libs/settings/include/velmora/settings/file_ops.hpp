#pragma once
// The few file-system mutations the storage code makes, behind one small interface so tests can
// inject failures (a cross-device rename, a destination that appears during a copy, an old copy
// that cannot be removed). system_file_ops() is the real thing.

#include <filesystem>
#include <system_error>

namespace velmora::settings {

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Renames `from` onto `to`, replacing an existing file there in one step.
  virtual std::error_code rename_replace(const std::filesystem::path& from, const std::filesystem::path& to);
  // Renames `from` to `to` and never replaces anything: EEXIST when `to` exists
  // (renameat2 with RENAME_NOREPLACE).
  virtual std::error_code rename_noreplace(const std::filesystem::path& from, const std::filesystem::path& to);
  // Copies the regular file `src_name` of the directory `src_dir` into a new file `dst_name` of
  // `dst_dir` (created exclusively, never through a link), with its permission bits, flushed.
  virtual std::error_code copy_file_at(int src_dir, const char* src_name, int dst_dir, const char* dst_name);
  // unlinkat: removes a file or link, or with `directory` an empty directory.
  virtual std::error_code remove_at(int dir, const char* name, bool directory);
};

FileOps& system_file_ops();

}  // namespace velmora::settings
