// Moving a cache folder: rename when both places share a device, copy otherwise; the settings
// file is updated before anything old is removed, and a failed update undoes the move, so the
// settings and the disk never disagree about where a cache lives.

#include <cerrno>

#include "path_rules.hpp"
#include "registry_texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/settings/messages.hpp"
#include "velmora/settings/storage_ops.hpp"

namespace velmora::settings {

namespace {

using K = StorageError::Kind;

Result<RelocationOutcome, StorageError> relocate_inner(const fs::path& source, const fs::path& destination,
                                                       const core::CancelToken& cancel, const PersistStep& persist,
                                                       core::FileOps& ops) {
  if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
  auto paths = storage_prepare_relocation(source, destination);
  if (!paths) return core::err(paths.error());
  const fs::path& s = paths->source;
  const fs::path& d = paths->destination;
  if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
  auto usage = measure_cache_tree(s, cancel);
  if (!usage) return core::err(usage.error());
  if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
  if (auto r = storage_ensure_destination_absent(d); !r) return core::err(r.error());

  RelocationOutcome outcome;
  outcome.bytes = usage->bytes;
  outcome.entries = usage->entries;
  if (auto ec = ops.rename_noreplace(s, d)) {
    if (storage_error_is_cross_device(ec)) {
      if (auto r = copy_cache_tree(s, d, cancel, ops); !r) return core::err(r.error());
      outcome.used_copy_fallback = true;
    } else if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) {
      return core::err(StorageError::of(K::DestinationExists));
    } else {
      return core::err(StorageError::io_error(texts::kStepRenameCacheDir, ec));
    }
  }

  std::optional<std::string> persist_failure;
  try {
    if (!persist()) persist_failure = texts::kStorageSettingsNotSaved;
  } catch (...) {
    persist_failure = texts::kPersistenceCallbackFailed;
  }
  if (persist_failure) {
    auto undo = outcome.used_copy_fallback ? storage_remove_tree(d, ops) : storage_rollback_rename(d, s, ops);
    StorageError e = StorageError::of(undo ? K::PersistFailed : K::PersistAndRollbackFailed);
    e.message = *persist_failure;
    if (!undo) e.second = storage_error_detail_truncate(undo.error().display());
    return core::err(e);
  }
  if (outcome.used_copy_fallback) {
    if (auto r = storage_remove_tree(s, ops); !r) {
      StorageError e = StorageError::of(K::CommittedCleanupFailed);
      e.outcome = std::make_shared<RelocationOutcome>(outcome);
      e.message = storage_error_detail_truncate(r.error().display());
      return core::err(e);
    }
  }
  return outcome;
}

}  // namespace

Result<RelocationOutcome, std::string> relocate_cache_folder(const fs::path& source, const fs::path& destination,
                                                             const core::CancelToken& cancel, const PersistStep& persist,
                                                             core::FileOps& ops) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kCancelledBeforeCreatingSource));
  auto st = detail::lstat_path(source);
  if (!st) {
    if (st.error() != std::errc::no_such_file_or_directory) {
      return core::err(bounded_message(core::fill(texts::kSourceUninspectable, {core::os_error_text(st.error())})));
    }
    std::error_code ec;
    std::filesystem::create_directories(source, ec);
    if (ec) return core::err(bounded_message(core::fill(texts::kMissingSourceNotCreated, {core::os_error_text(ec)})));
  }
  auto r = relocate_inner(source, destination, cancel, persist, ops);
  if (r) return std::move(*r);
  const StorageError& e = r.error();
  if (e.kind == K::CommittedCleanupFailed && e.outcome) {
    RelocationOutcome outcome = *e.outcome;
    outcome.cleanup_warning =
        bounded_message(core::fill(texts::kOldCopyCleanupIncomplete, {e.display()}));
    return outcome;
  }
  return core::err(bounded_message(core::fill(texts::kFilesystemRelocationFailed, {e.display()})));
}

}  // namespace velmora::settings
