#include "velmora/models/persist/atomic_save.hpp"

#include <atomic>
#include <string>

#include <unistd.h>

#include "persist/save_texts.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;
namespace text = save_text;
using core::err;
using core::Result;

std::atomic<std::uint64_t> g_sibling_counter{0};

IoError own_error(IoErrorKind kind, std::string_view message) { return IoError{kind, std::string(message)}; }

IoError joined(IoErrorKind kind, std::initializer_list<std::string_view> parts) {
  std::string message;
  for (std::string_view p : parts) message += p;
  return IoError{kind, std::move(message)};
}

fs::path sibling_dir(const fs::path& dest) {
  fs::path parent = dest.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// Writes everything, repeating interrupted writes; a write that takes nothing is WriteZero.
Result<void, IoError> write_all(FileOps& ops, int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    auto n = ops.write(fd, bytes.data() + done, bytes.size() - done);
    if (!n) {
      if (n.error().kind == IoErrorKind::Interrupted) continue;
      return err(n.error());
    }
    if (*n == 0) return err(own_error(IoErrorKind::WriteZero, text::kWriteZero));
    done += *n;
  }
  return {};
}

// Flushes the directory once a rename inside it has installed the new file.
Result<void, IoError> sync_parent(FileOps& ops, const fs::path& dest) {
  auto r = ops.sync_dir(sibling_dir(dest));
  if (!r) return err(IoError::wrap(text::kDirSync, r.error()));
  return {};
}

struct Temporary {
  fs::path path;
  int fd = -1;
};

Result<Temporary, IoError> allocate_temporary(FileOps& ops, const fs::path& dest) {
  for (int attempt = 0; attempt < kSiblingAttempts; ++attempt) {
    auto path = project_unique_sibling_path(dest, "tmp");
    if (!path) return err(path.error());
    auto fd = ops.create_exclusive(*path);
    if (fd) return Temporary{*path, *fd};
    if (fd.error().kind == IoErrorKind::AlreadyExists) continue;
    return err(IoError::wrap(text::kTempCreate, fd.error()));
  }
  return err(own_error(IoErrorKind::AlreadyExists, text::kTempExhausted));
}

// Permissions first, so the new bytes are never readable more widely than the old ones were.
Result<void, IoError> fill_temporary(FileOps& ops, int fd, std::optional<mode_t> permissions, std::string_view bytes) {
  if (permissions) {
    auto r = ops.set_permissions(fd, *permissions);
    if (!r) return err(IoError::wrap(text::kPermissions, r.error()));
  }
  if (auto r = write_all(ops, fd, bytes); !r) return err(IoError::wrap(text::kWrite, r.error()));
  if (auto r = ops.sync(fd); !r) return err(IoError::wrap(text::kSync, r.error()));
  return {};
}

Result<fs::path, IoError> allocate_backup(FileOps& ops, const fs::path& dest) {
  for (int attempt = 0; attempt < kSiblingAttempts; ++attempt) {
    auto path = project_unique_sibling_path(dest, "backup");
    if (!path) return err(path.error());
    auto made = ops.create_dir(*path);
    if (made) return *path;
    if (made.error().kind == IoErrorKind::AlreadyExists) continue;
    return err(IoError::wrap(text::kBackupCreate, made.error()));
  }
  return err(own_error(IoErrorKind::AlreadyExists, text::kBackupExhausted));
}

// The replacing rename failed with `replace_error` while a previous file exists: move it aside,
// install the new file, and put the previous one back if that fails too.
Result<void, IoError> replace_with_backup(FileOps& ops, const fs::path& dest, const fs::path& temp,
                                          const IoError& replace_error) {
  const std::string& r = replace_error.message;
  auto backup = allocate_backup(ops, dest);
  if (!backup) {
    const IoError& b = backup.error();
    return err(project_remove_temporary(
        ops, temp, joined(b.kind, {text::kReplaceFailedOpen, r, text::kBackupAlsoFailed, b.message})));
  }
  const fs::path original = *backup / "original";
  if (auto moved = ops.rename(dest, original); !moved) {
    const IoError& m = moved.error();
    IoError e = joined(m.kind, {text::kReplaceFailedOpen, r, text::kMoveAlsoFailed, m.message, text::kLeftInPlace});
    e = project_remove_backup_dir(ops, *backup, std::move(e));
    return err(project_remove_temporary(ops, temp, std::move(e)));
  }
  auto installed = ops.rename(temp, dest);
  if (installed) {
    (void)ops.remove_file(original);
    (void)ops.remove_dir(*backup);
    return sync_parent(ops, dest);
  }
  const IoError& i = installed.error();
  if (auto restored = ops.rename(original, dest); restored) {
    IoError e = joined(i.kind, {text::kInstallAfterBackup, i.message, text::kRestored});
    e = project_remove_backup_dir(ops, *backup, std::move(e));
    return err(project_remove_temporary(ops, temp, std::move(e)));
  } else {
    IoError e = joined(i.kind, {text::kInstallAfterBackup, i.message, text::kRestoreFailed, restored.error().message,
                                text::kRetained});
    return err(project_remove_temporary(ops, temp, std::move(e)));
  }
}

}  // namespace

Result<std::optional<mode_t>, IoError> project_destination_check(FileOps& ops, const fs::path& dest) {
  auto status = ops.inspect(dest);
  if (!status) return err(IoError::wrap(text::kInspect, status.error()));
  if (!*status) return std::optional<mode_t>{};
  if ((*status)->is_symlink) return err(own_error(IoErrorKind::InvalidInput, text::kSymlink));
  if ((*status)->is_directory) return err(own_error(IoErrorKind::InvalidInput, text::kNotRegular));
  return std::optional<mode_t>{(*status)->permissions};
}

Result<fs::path, IoError> project_unique_sibling_path(const fs::path& dest, std::string_view marker) {
  if (dest.empty() || (dest.has_root_path() && dest.relative_path().empty())) {
    return err(own_error(IoErrorKind::InvalidInput, text::kNoParent));
  }
  const fs::path name = dest.filename();
  if (name.empty() || name == "..") return err(own_error(IoErrorKind::InvalidInput, text::kNoFileName));
  const std::uint64_t n = g_sibling_counter.fetch_add(1, std::memory_order_relaxed);
  std::string sibling = ".velmora-project-";
  sibling += marker;
  sibling += "-" + std::to_string(::getpid()) + "-" + std::to_string(n);
  return sibling_dir(dest) / sibling;
}

IoError project_remove_temporary(FileOps& ops, const fs::path& temp, IoError error) {
  auto removed = ops.remove_file(temp);
  if (removed || removed.error().kind == IoErrorKind::NotFound) return error;
  return joined(error.kind, {error.message, save_text::kTempCleanup, removed.error().message, save_text::kTempMayRemain});
}

IoError project_remove_backup_dir(FileOps& ops, const fs::path& dir, IoError error) {
  auto removed = ops.remove_dir(dir);
  if (removed || removed.error().kind == IoErrorKind::NotFound) return error;
  return joined(error.kind,
                {error.message, save_text::kBackupCleanup, removed.error().message, save_text::kBackupMayRemain});
}

Result<void, IoError> project_atomic_write(FileOps& ops, const fs::path& dest, std::string_view bytes) {
  auto before = project_destination_check(ops, dest);
  if (!before) return err(before.error());

  auto temp = allocate_temporary(ops, dest);
  if (!temp) return err(temp.error());

  auto filled = fill_temporary(ops, temp->fd, *before, bytes);
  (void)ops.close(temp->fd);
  if (!filled) return err(project_remove_temporary(ops, temp->path, filled.error()));

  if (auto again = project_destination_check(ops, dest); !again) {
    return err(project_remove_temporary(ops, temp->path, again.error()));
  }

  auto renamed = ops.rename(temp->path, dest);
  if (renamed) return sync_parent(ops, dest);

  auto now = project_destination_check(ops, dest);
  if (!now) return err(project_remove_temporary(ops, temp->path, now.error()));
  if (!*now) return err(project_remove_temporary(ops, temp->path, IoError::wrap(text::kInstall, renamed.error())));
  return replace_with_backup(ops, dest, temp->path, renamed.error());
}

}  // namespace velmora::models
