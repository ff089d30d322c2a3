// The project's sibling names and save texts over core's one atomic replacement.
#include "velmora/models/persist/atomic_save.hpp"

#include <string>

#include <unistd.h>

#include "persist/save_texts.hpp"
#include "velmora/core/atomic_file.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;
namespace text = save_text;
using core::err;
using core::Result;
using Step = core::ReplaceFailure::Step;

IoError os(std::error_code e) { return IoError::from_errno(e.value()); }
IoError own(IoErrorKind kind, std::string_view message) { return IoError{kind, std::string(message)}; }

IoError joined(IoErrorKind kind, std::initializer_list<std::string_view> parts) {
  std::string message;
  for (std::string_view p : parts) message += p;
  return IoError{kind, std::move(message)};
}

fs::path sibling_path(const fs::path& dest, std::string_view marker) {
  const fs::path parent = dest.parent_path();
  std::string name = ".velmora-project-";
  name += marker;
  name += "-" + std::to_string(::getpid()) + "-" + std::to_string(core::next_sibling_number());
  return (parent.empty() ? fs::path(".") : parent) / name;
}

// The step's own error, before any clean-up clause.
IoError step_error(const core::ReplaceFailure& f) {
  switch (f.step) {
    case Step::Inspect:
    case Step::RecoveryInspect: return IoError::wrap(text::kInspect, os(f.error));
    case Step::Symlink: return own(IoErrorKind::InvalidInput, text::kSymlink);
    case Step::NotRegular: return own(IoErrorKind::InvalidInput, text::kNotRegular);
    case Step::NoParent: return own(IoErrorKind::InvalidInput, text::kNoParent);
    case Step::NoFileName: return own(IoErrorKind::InvalidInput, text::kNoFileName);
    case Step::TempCreate: return IoError::wrap(text::kTempCreate, os(f.error));
    case Step::TempExhausted: return own(IoErrorKind::AlreadyExists, text::kTempExhausted);
    case Step::Permissions: return IoError::wrap(text::kPermissions, os(f.error));
    case Step::Write: return IoError::wrap(text::kWrite, os(f.error));
    case Step::WriteZero: return IoError::wrap(text::kWrite, own(IoErrorKind::WriteZero, text::kWriteZero));
    case Step::Sync: return IoError::wrap(text::kSync, os(f.error));
    case Step::Install: return IoError::wrap(text::kInstall, os(f.error));
    case Step::DirSync: return IoError::wrap(text::kDirSync, os(f.error));
    case Step::BackupInspect:
    case Step::BackupCreate:
    case Step::BackupExhausted: {
      const IoError b = f.step == Step::BackupExhausted ? own(IoErrorKind::AlreadyExists, text::kBackupExhausted)
                                                        : IoError::wrap(text::kBackupCreate, os(f.error));
      return joined(b.kind, {text::kReplaceFailedOpen, os(f.replace_error).message, text::kBackupAlsoFailed, b.message});
    }
    case Step::MoveAside: {
      const IoError m = os(f.error);
      return joined(m.kind, {text::kReplaceFailedOpen, os(f.replace_error).message, text::kMoveAlsoFailed, m.message,
                             text::kLeftInPlace});
    }
    case Step::InstallAfterBackup: {
      const IoError i = os(f.error);
      if (!f.restore_error) return joined(i.kind, {text::kInstallAfterBackup, i.message, text::kRestored});
      return joined(i.kind, {text::kInstallAfterBackup, i.message, text::kRestoreFailed, os(f.restore_error).message,
                             text::kRetained});
    }
  }
  return os(f.error);
}

IoError project_error(const core::ReplaceFailure& f) {
  IoError e = step_error(f);
  if (f.backup_cleanup_error) {
    e = joined(e.kind, {e.message, text::kBackupCleanup, os(f.backup_cleanup_error).message, text::kBackupMayRemain});
  }
  if (f.temp_cleanup_error) {
    e = joined(e.kind, {e.message, text::kTempCleanup, os(f.temp_cleanup_error).message, text::kTempMayRemain});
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
  auto replaced = core::atomic_replace(ops, dest, bytes, options);
  if (!replaced) return err(project_error(replaced.error()));
  return {};
}

}  // namespace velmora::models
