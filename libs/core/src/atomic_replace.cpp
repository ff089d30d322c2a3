// The one routine that replaces a file atomically, with the backup route for a failed rename.
#include <atomic>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "velmora/core/atomic_file.hpp"
#include "velmora/core/leftovers.hpp"

namespace velmora::core {
namespace fs = std::filesystem;

namespace {

using Step = ReplaceFailure::Step;

ReplaceFailure failure(Step step, std::error_code error = {}) {
  ReplaceFailure f;
  f.step = step;
  f.error = error;
  return f;
}

std::error_code os_error(int e) { return {e, std::system_category()}; }

fs::path sibling_dir(const fs::path& dest) {
  fs::path parent = dest.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

class Replacement {
 public:
  Replacement(FileOps& ops, const fs::path& dest, const AtomicReplaceOptions& options)
      : ops_(ops), dest_(dest), options_(options) {}

  Result<void, ReplaceFailure> run(std::string_view bytes) {
    auto before = check_destination();
    if (!before) return err(std::move(before).error());
    if (auto bad = check_names()) return err(std::move(*bad));
    if (!options_.stale_temp_prefix.empty()) remove_stale_temporaries(sibling_dir(dest_), options_.stale_temp_prefix);
    if (auto made = create_temporary(); !made) return err(std::move(made).error());
    auto filled = fill(*before, bytes);
    (void)ops_.close(fd_);
    if (filled) return err(cleaned(std::move(*filled)));
    if (options_.refuse_links_and_special) {
      if (auto again = check_destination(); !again) return err(cleaned(std::move(again).error()));
    }
    const std::error_code renamed = ops_.rename_replace(temp_, dest_);
    if (!renamed) return sync_parent();
    return backup_route(renamed);
  }

 private:
  // The destination's permissions when a previous file exists.
  Result<std::optional<mode_t>, ReplaceFailure> check_destination(Step on_error = Step::Inspect) {
    auto status = ops_.inspect(dest_);
    if (!status) return err(failure(on_error, status.error()));
    if (!*status) return std::optional<mode_t>{};
    if (options_.refuse_links_and_special) {
      if ((*status)->is_symlink) return err(failure(Step::Symlink));
      if (!(*status)->is_regular) return err(failure(Step::NotRegular));
    }
    return std::optional<mode_t>{(*status)->permissions};
  }

  std::optional<ReplaceFailure> check_names() const {
    if (dest_.empty() || (dest_.has_root_path() && dest_.relative_path().empty())) return failure(Step::NoParent);
    const fs::path name = dest_.filename();
    if (name.empty() || name == "..") return failure(Step::NoFileName);
    return std::nullopt;
  }

  Result<void, ReplaceFailure> create_temporary() {
    for (int attempt = 0; attempt < options_.sibling_attempts; ++attempt) {
      const fs::path path = options_.sibling("tmp");
      auto fd = ops_.create_exclusive(path, options_.new_file_mode);
      if (fd) {
        temp_ = path;
        fd_ = *fd;
        return {};
      }
      if (fd.error() == std::errc::file_exists) continue;
      return err(failure(Step::TempCreate, fd.error()));
    }
    return err(failure(Step::TempExhausted));
  }

  // Permissions first, so the new bytes are never readable more widely than the old ones were.
  std::optional<ReplaceFailure> fill(std::optional<mode_t> previous, std::string_view bytes) {
    std::optional<mode_t> mode;
    if (previous) mode = *previous & options_.kept_permissions;
    if (!mode && options_.exact_new_file_mode) mode = options_.new_file_mode;
    if (mode) {
      if (auto e = ops_.set_permissions(fd_, *mode)) return failure(Step::Permissions, e);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      auto n = ops_.write(fd_, bytes.data() + done, bytes.size() - done);
      if (!n) {
        if (n.error() == std::errc::interrupted) continue;
        return failure(Step::Write, n.error());
      }
      if (*n == 0) return failure(Step::WriteZero);
      done += *n;
    }
    if (auto e = ops_.sync(fd_)) return failure(Step::Sync, e);
    return std::nullopt;
  }

  Result<void, ReplaceFailure> sync_parent() {
    if (auto e = ops_.sync_dir(sibling_dir(dest_))) return err(failure(Step::DirSync, e));
    return {};
  }

  // The failure with the temporary removed; a removal that fails other than "already gone" is
  // recorded.
  ReplaceFailure cleaned(ReplaceFailure f) {
    f.temp = temp_;
    const std::error_code e = ops_.remove_file(temp_);
    if (e && e != std::errc::no_such_file_or_directory) f.temp_cleanup_error = e;
    return f;
  }

  ReplaceFailure without_backup_dir(ReplaceFailure f) {
    if (!options_.backup_in_directory) return f;
    const std::error_code e = ops_.remove_dir(f.backup);
    if (e && e != std::errc::no_such_file_or_directory) f.backup_cleanup_error = e;
    return f;
  }

  Result<fs::path, ReplaceFailure> allocate_backup() {
    for (int attempt = 0; attempt < options_.sibling_attempts; ++attempt) {
      const fs::path path = options_.sibling("backup");
      if (options_.backup_in_directory) {
        const std::error_code e = ops_.create_dir(path, 0777);
        if (!e) return path;
        if (e == std::errc::file_exists) continue;
        return err(failure(Step::BackupCreate, e));
      }
      auto status = ops_.inspect(path);
      if (!status) return err(failure(Step::BackupInspect, status.error()));
      if (!*status) return path;
    }
    return err(failure(Step::BackupExhausted));
  }

  // The replacing rename failed with `replace_error`: with a previous file in place, move it
  // aside, install the new file, and put the previous one back if that fails too.
  Result<void, ReplaceFailure> backup_route(std::error_code replace_error) {
    auto now = check_destination(Step::RecoveryInspect);
    if (!now) {
      ReplaceFailure f = std::move(now).error();
      f.replace_error = replace_error;
      return err(cleaned(std::move(f)));
    }
    if (!*now) return err(cleaned(failure(Step::Install, replace_error)));

    auto backup = allocate_backup();
    if (!backup) {
      ReplaceFailure f = std::move(backup).error();
      f.replace_error = replace_error;
      return err(cleaned(std::move(f)));
    }
    const fs::path original = options_.backup_in_directory ? *backup / "original" : *backup;
    auto with_backup = [&](Step step, std::error_code e) {
      ReplaceFailure f = failure(step, e);
      f.replace_error = replace_error;
      f.backup = *backup;
      return f;
    };
    if (auto moved = ops_.rename_noreplace(dest_, original)) {
      return err(cleaned(without_backup_dir(with_backup(Step::MoveAside, moved))));
    }
    const std::error_code installed = ops_.rename_replace(temp_, dest_);
    if (!installed) {
      (void)ops_.remove_file(original);
      if (options_.backup_in_directory) (void)ops_.remove_dir(*backup);
      return sync_parent();
    }
    ReplaceFailure f = with_backup(Step::InstallAfterBackup, installed);
    if (auto restored = ops_.rename_replace(original, dest_)) {
      f.restore_error = restored;
      return err(cleaned(std::move(f)));
    }
    return err(cleaned(without_backup_dir(std::move(f))));
  }

  FileOps& ops_;
  const fs::path& dest_;
  const AtomicReplaceOptions& options_;
  fs::path temp_;
  int fd_ = -1;
};

}  // namespace

Result<void, ReplaceFailure> atomic_replace(FileOps& ops, const fs::path& dest, std::string_view bytes,
                                            const AtomicReplaceOptions& options) {
  return Replacement(ops, dest, options).run(bytes);
}

std::uint64_t next_sibling_number() noexcept {
  static std::atomic<std::uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

Result<fs::path, std::error_code> resolve_symlink_chain(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      return err(os_error(errno));
    }
    if (!S_ISLNK(st.st_mode)) return current;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0) return err(os_error(errno));
    target.resize(static_cast<std::size_t>(n));
    const fs::path next(target);
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return err(os_error(ELOOP));
}

}  // namespace velmora::core
