#pragma once
// Replacing a user's file so that a crash at any moment leaves the old bytes or the new ones,
// never a torn file: a temp sibling created exclusively, given the destination's permissions,
// written and flushed, renamed over the destination, then the directory flushed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "velmora/core/result.hpp"

namespace velmora::core {

struct FileError {
  enum class Kind : std::uint8_t { Symlink, NotRegular, Io };
  Kind kind;
  std::string message;  // the path and the OS reason for Io

  // "refusing to replace a symbolic link: <path>", "not a regular file: <path>", "io: <message>".
  std::string display() const;
};

struct AtomicWriteOptions {
  // When the destination is a symbolic link: false refuses it; true replaces the link's target
  // (the link stays a link).
  bool follow_symlink = false;
  // Mode of a newly created file; an existing file's mode is kept.
  mode_t new_file_mode = 0644;
};

Result<void, FileError> atomic_write_file(const std::filesystem::path& dest, std::string_view bytes,
                                          const AtomicWriteOptions& options = {});

// The building blocks, for writers with their own naming and backup rules.
// Creates `path` exclusively (O_CREAT|O_EXCL|O_NOFOLLOW) with `mode`; returns the descriptor.
Result<int, FileError> create_exclusive(const std::filesystem::path& path, mode_t mode);
// Writes all of `bytes` to `fd` and fsyncs it.
Result<void, FileError> write_all_and_sync(int fd, std::string_view bytes, const std::filesystem::path& for_errors);
// fsync of a directory, so a rename inside it is durable.
Result<void, FileError> sync_directory(const std::filesystem::path& dir);
// A sibling name not in use: "<dir>/.<file name>.<tag>-<pid>-<counter>".
std::filesystem::path unique_sibling(const std::filesystem::path& dest, std::string_view tag);

// Reads a whole regular file of at most `max_bytes`. FIFOs, devices and directories are refused
// without blocking; a symbolic link is followed only when `follow_symlink`.
Result<std::string, FileError> read_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes,
                                                 bool follow_symlink = true);

}  // namespace velmora::core
