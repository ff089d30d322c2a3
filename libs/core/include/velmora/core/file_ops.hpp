#pragma once
// The file-system calls that replacing, moving and clearing files make, behind one interface so
// that tests can make any one of them fail (a failed rename or a cross-device move is otherwise
// hard to provoke). Every call returns the operating system's error as a std::error_code in the
// system category. The base class is the real thing: POSIX calls that never follow a symbolic
// link where a path is inspected or created. A test derives from it and overrides the calls it
// scripts; system_file_ops() is the process's shared instance.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <system_error>

#include <sys/types.h>

#include "velmora/core/result.hpp"

namespace velmora::core {

struct FileStatus {
  bool is_symlink = false;
  bool is_directory = false;
  bool is_regular = false;
  mode_t permissions = 0;  // the permission bits (07777)
};

class FileOps {
 public:
  virtual ~FileOps() = default;

  // lstat: absent when the path does not exist.
  virtual Result<std::optional<FileStatus>, std::error_code> inspect(const std::filesystem::path& path);
  // Opens a new file for writing only, never through a link; EEXIST when the name is taken.
  // `mode` is given to open(2), so the umask applies.
  virtual Result<int, std::error_code> create_exclusive(const std::filesystem::path& path, mode_t mode);
  // One write call: the number of bytes accepted (possibly fewer than asked, possibly 0).
  virtual Result<std::size_t, std::error_code> write(int fd, const char* data, std::size_t size);
  virtual std::error_code set_permissions(int fd, mode_t permissions);
  // Data and metadata to the storage device.
  virtual std::error_code sync(int fd);
  virtual std::error_code close(int fd);
  // Renames `from` onto `to`, replacing an existing file there in one step.
  virtual std::error_code rename_replace(const std::filesystem::path& from, const std::filesystem::path& to);
  // Renames `from` to `to` and never replaces anything: EEXIST when `to` exists
  // (renameat2 with RENAME_NOREPLACE).
  virtual std::error_code rename_noreplace(const std::filesystem::path& from, const std::filesystem::path& to);
  // mkdir with `mode` (the umask applies); EEXIST when the name is taken.
  virtual std::error_code create_dir(const std::filesystem::path& path, mode_t mode);
  virtual std::error_code remove_file(const std::filesystem::path& path);
  virtual std::error_code remove_dir(const std::filesystem::path& path);
  // Flushes a directory so that a rename inside it survives a power cut.
  virtual std::error_code sync_dir(const std::filesystem::path& path);
  // Copies the regular file `src_name` of the directory `src_dir` into a new file `dst_name` of
  // `dst_dir` (created exclusively, never through a link), with its permission bits, flushed.
  virtual std::error_code copy_file_at(int src_dir, const char* src_name, int dst_dir, const char* dst_name);
  // unlinkat: removes a file or link, or with `directory` an empty directory.
  virtual std::error_code remove_at(int dir, const char* name, bool directory);
};

// The process's real file system.
FileOps& system_file_ops();

// "No such file or directory (os error 2)": the text of an operating-system error as Velmora's
// messages show it; other categories show their message alone.
std::string os_error_text(std::error_code error);

}  // namespace velmora::core
