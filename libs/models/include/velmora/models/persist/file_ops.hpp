#pragma once
// The file-system calls that saving makes, behind an interface so that tests can make any one
// of them fail (a failed rename is otherwise hard to provoke on Linux). `system_file_ops()` is
// the real thing: POSIX calls, never following a symbolic link where a path is inspected or
// created.

#include <cstddef>
#include <filesystem>
#include <optional>

#include <sys/types.h>

#include "velmora/core/result.hpp"
#include "velmora/models/persist/io_error.hpp"

namespace velmora::models {

struct FileStatus {
  bool is_symlink = false;
  bool is_directory = false;
  mode_t permissions = 0;  // the permission bits (07777)
};

class FileOps {
 public:
  virtual ~FileOps() = default;

  // lstat: absent when the path does not exist.
  virtual core::Result<std::optional<FileStatus>, IoError> inspect(const std::filesystem::path& path) = 0;
  // Opens a new file for writing only; fails with AlreadyExists when the name is taken.
  virtual core::Result<int, IoError> create_exclusive(const std::filesystem::path& path) = 0;
  // One write call: the number of bytes accepted (possibly fewer than asked, possibly 0).
  virtual core::Result<std::size_t, IoError> write(int fd, const char* data, std::size_t size) = 0;
  virtual core::Result<void, IoError> set_permissions(int fd, mode_t permissions) = 0;
  // Data and metadata to the storage device.
  virtual core::Result<void, IoError> sync(int fd) = 0;
  virtual core::Result<void, IoError> close(int fd) = 0;
  // Replaces `to` when it exists.
  virtual core::Result<void, IoError> rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual core::Result<void, IoError> create_dir(const std::filesystem::path& path) = 0;
  virtual core::Result<void, IoError> remove_file(const std::filesystem::path& path) = 0;
  virtual core::Result<void, IoError> remove_dir(const std::filesystem::path& path) = 0;
  // Flushes a directory so that a rename inside it survives a power cut.
  virtual core::Result<void, IoError> sync_dir(const std::filesystem::path& path) = 0;
};

// The process's real file system.
FileOps& system_file_ops();

}  // namespace velmora::models
