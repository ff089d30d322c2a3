// The project's sibling names and save texts over core's one atomic replacement.
#include "velmora/models/persist/atomic_save.hpp"

#include <string>

#include <unistd.h>

#include "persist/save_texts.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/format.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;
using core::err;
using core::Result;
using Step = core::ReplaceFailure::Step;

IoError os(std::error_code e) { return IoError::from_errno(e.value()); }
IoError own(IoErrorKind kind, std::string_view message) { return IoError{kind, std::string(message)}; }

IoError filled(IoErrorKind kind, std::string_view pattern, std::initializer_list<std::string_view> args) {
  return IoError{kind, core::fill(pattern, args)};
}

// ".velmora-project-<marker>-": every sibling name starts so, then "<pid>-<n>".
std::string sibling_prefix(std::string_view marker) { return ".velmora-project-" + std::string(marker) + "-"; }

fs::path sibling_path(const fs::path& dest, std::string_view marker) {
  const fs::path parent = dest.parent_path();
  const std::string name =
      sibling_prefix(marker) + std::to_string(::getpid()) + "-" + std::to_string(core::next_sibling_number());
  return (parent.empty() ? fs::path(".") : parent) / name;
}

// The step's own error, before any clean-up clause.
IoError step_error(const core::ReplaceFailure& f) {
  switch (f.step) {
    case Step::Inspect:
    case Step::RecoveryInspect: return IoError::wrap(texts::kInspect, os(f.error));
    case Step::Symlink: return own(IoErrorKind::InvalidInput, texts::kSymlink);
    case Step::NotRegular: return own(IoErrorKind::InvalidInput, texts::kNotRegular);
    case Step::NoParent: return own(IoErrorKind::InvalidInput, texts::kNoParent);
    case Step::NoFileName: return own(IoErrorKind::InvalidInput, texts::kNoFileName);
    case Step::TempCreate: return IoError::wrap(texts::kTempCreate, os(f.error));
    case Step::TempExhausted: return own(IoErrorKind::AlreadyExists, texts::kTempExhausted);
    case Step::Permissions: return IoError::wrap(texts::kPermissions, os(f.error));
    case Step::Write: return IoError::wrap(texts::kWrite, os(f.error));
    case Step::WriteZero: return IoError::wrap(texts::kWrite, own(IoErrorKind::WriteZero, texts::kWriteZero));
    case Step::Sync: return IoError::wrap(texts::kSync, os(f.error));
    case Step::Install: return IoError::wrap(texts::kInstall, os(f.error));
    case Step::DirSync: return IoError::wrap(texts::kDirSync, os(f.error));
    case Step::BackupInspect:
    case Step::BackupCreate:
    case Step::BackupExhausted: {
      const IoError b = f.step == Step::BackupExhausted ? own(IoErrorKind::AlreadyExists, texts::kBackupExhausted)
                                                        : IoError::wrap(texts::kBackupCreate, os(f.error));
      return filled(b.kind, texts::kBackupAlsoFailed, {os(f.replace_error).message, b.message});
    }
    case Step::MoveAside: {
      const IoError m = os(f.error);
      return filled(m.kind, texts::kMoveAlsoFailed, {os(f.replace_error).message, m.message});
    }
    case Step::InstallAfterBackup: {
      const IoError i = os(f.error);
      if (!f.restore_error) return filled(i.kind, texts::kRestored, {i.message});
      return filled(i.kind, texts::kRestoreFailed, {i.message, os(f.restore_error).message});
    }
  }
  return os(f.error);
}

IoError project_error(const core::ReplaceFailure& f) {
  IoError e = step_error(f);
  if (f.backup_cleanup_error) {
    e = filled(e.kind, texts::kBackupCleanupFailed, {e.message, os(f.backup_cleanup_error).message});
  }
  if (f.temp_cleanup_error) {
    e = filled(e.kind, texts::kTempCleanupFailed, {e.message, os(f.temp_cleanup_error).message});
  }
  return e;
}

}  // namespace

Result<void, IoError> project_atomic_write(core::FileOps& ops, const fs::path& dest, std::string_view bytes) {
  core::AtomicReplaceOptions options;
  options.sibling = [&dest](std::string_view marker) { return sibling_path(dest, marker); };
  options.sibling_attempts = kSiblingAttempts;
  options.new_file_mode = 0666;
  options.backup_in_directory = true;
  options.stale_temp_prefix = sibling_prefix("tmp");
  auto replaced = core::atomic_replace(ops, dest, bytes, options);
  if (!replaced) return err(project_error(replaced.error()));
  return {};
}

}  // namespace velmora::models
