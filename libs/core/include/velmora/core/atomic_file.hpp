#pragma once
// Replacing a user's file so that a crash at any moment leaves the old bytes or the new ones,
// never a torn file. One routine does it for every writer (project files, templates, settings):
//
//   <temp sibling>                 created exclusively, given the destination's permissions,
//                                  written, flushed
//   rename over <dest>, flush <dir>     the normal path
//   <backup sibling>               only when that rename fails while a previous file exists: the
//                                  previous file is moved aside (into a new directory as
//                                  "original", or to a sibling name), the new one installed, and
//                                  the previous one put back if installing fails
//
// The writer names the siblings and turns a ReplaceFailure into its own texts.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

#include "velmora/core/file_ops.hpp"
#include "velmora/core/result.hpp"

namespace velmora::core {

struct AtomicReplaceOptions {
  // The path of a fresh sibling of the destination for `marker` ("tmp" or "backup"); called once
  // for every name tried.
  std::function<std::filesystem::path(std::string_view marker)> sibling;
  // Names tried before giving up (for the temporary, and again for the backup).
  int sibling_attempts = 128;
  // Mode the temporary is created with (the umask applies) when no previous file exists.
  mode_t new_file_mode = 0666;
  // A new file gets new_file_mode exactly, whatever the umask.
  bool exact_new_file_mode = false;
  // Which of a previous file's permission bits the new file keeps (0777: not setuid, setgid or
  // sticky).
  mode_t kept_permissions = 07777;
  // The destination must be absent or a regular file: links and anything else are refused, and
  // checked again just before the rename. Off: the caller has resolved the destination itself.
  bool refuse_links_and_special = true;
  // The backup is a new directory holding "original"; otherwise a sibling file.
  bool backup_in_directory = false;
  // The start of every temporary name `sibling("tmp")` makes, before "<pid>-<number>". When set,
  // the temporaries of writers that were killed (their process no longer runs) are removed from
  // the destination's folder first.
  std::string stale_temp_prefix;
};

// Where a replacement stopped, with the errors a writer needs for its own message.
struct ReplaceFailure {
  enum class Step : std::uint8_t {
    Inspect,             // the destination could not be inspected (error)
    Symlink,             // refused: the destination is a symbolic link
    NotRegular,          // refused: the destination is not a regular file
    NoParent,            // the destination names no entry inside a directory
    NoFileName,          // the destination ends in no file name (or "..")
    TempCreate,          // error
    TempExhausted,       // every temporary name tried was taken
    Permissions,         // error
    Write,               // error
    WriteZero,           // a write accepted nothing
    Sync,                // error
    Install,             // the rename failed (error) and no previous file existed
    RecoveryInspect,     // the rename failed (replace_error) and the destination could not be inspected (error)
    BackupInspect,       // a backup name could not be inspected (error)
    BackupCreate,        // the backup directory could not be created (error)
    BackupExhausted,     // every backup name tried was taken
    MoveAside,           // moving the previous file to the backup failed (error)
    InstallAfterBackup,  // installing after the backup failed (error); see restore_error
    DirSync,             // the new file is in place but its directory could not be flushed (error)
  };
  Step step = Step::Inspect;
  std::error_code error;
  std::error_code replace_error;   // the first rename's error, once the backup route has begun
  std::error_code restore_error;   // InstallAfterBackup: putting the previous file back failed too
  std::filesystem::path backup;    // where the previous file is kept (the directory, or the file)
  std::filesystem::path temp;      // the temporary, once created
  // Clean-up that failed after the step itself (empty when it went well or was not needed).
  std::error_code backup_cleanup_error;  // the empty backup directory could not be removed
  std::error_code temp_cleanup_error;    // the temporary could not be removed
};

Result<void, ReplaceFailure> atomic_replace(FileOps& ops, const std::filesystem::path& dest, std::string_view bytes,
                                            const AtomicReplaceOptions& options);

// One process-wide counter for the numbers in sibling names; every name made takes a number,
// whether or not it is then used.
std::uint64_t next_sibling_number() noexcept;

// The path a chain of symbolic links finally names (which may not exist yet); ELOOP after 40
// links.
Result<std::filesystem::path, std::error_code> resolve_symlink_chain(const std::filesystem::path& path);

// ---- The general-purpose writer and reader ----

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

// atomic_replace with the siblings "<dir>/.<file name>.tmp-<pid>-<n>" (and ".backup-"), the
// destination's mode kept, `new_file_mode` exactly for a new file. Failures are Io with the path
// concerned and the OS reason.
Result<void, FileError> atomic_write_file(const std::filesystem::path& dest, std::string_view bytes,
                                          const AtomicWriteOptions& options = {});

// Reads a whole regular file of at most `max_bytes`. FIFOs, devices and directories are refused
// without blocking; a symbolic link is followed only when `follow_symlink`.
Result<std::string, FileError> read_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes,
                                                 bool follow_symlink = true);

}  // namespace velmora::core
