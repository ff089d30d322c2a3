// Creating, importing and removing drafts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "draft_checks.hpp"
#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/session/draft_identity.hpp"
#include "velmora/session/draft_store.hpp"

namespace velmora::session {

namespace {

using detail::check_error;
using detail::os_error;
using Kind = DraftError::Kind;

constexpr int kStagedAttempts = 128;
// The largest project file an import reads: the limit of the draft media scan too.
constexpr std::uint64_t kImportMaxBytes = 256ull * 1024 * 1024;

std::error_code last_error() { return {errno, std::system_category()}; }

// The new, empty folder goes again when it could not be verified.
void remove_uninitialized(const fs::path& folder) {
  if (const std::error_code ec = core::system_file_ops().remove_dir(folder)) {
    core::log_warn(texts::kTargetDrafts, texts::kLogUninitializedCleanup,
                   {{"path", display_path_for_message(folder)}, {"error", core::os_error_text(ec)}});
  }
}

struct Staged {
  int fd = -1;
  fs::path path;
};

DraftResult<Staged> create_staged(const fs::path& folder, std::string_view purpose) {
  for (int attempt = 0; attempt < kStagedAttempts; ++attempt) {
    fs::path candidate = folder / core::fill(".{}-{}-{}.tmp", {purpose, process_id_hex(), draft_unique_suffix()});
    auto fd = core::system_file_ops().create_exclusive(candidate, 0644);
    if (fd) return Staged{*fd, std::move(candidate)};
    if (fd.error() != std::errc::file_exists) return core::err(os_error(texts::kOpCreateStaged, candidate, fd.error()));
  }
  return core::err(DraftError{Kind::AlreadyExists, std::string(texts::kStagedExhausted)});
}

// Reads the whole import source: a regular file (a FIFO or a device is refused without blocking).
DraftResult<std::string> read_import_source(const fs::path& source) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return core::err(os_error(texts::kOpOpenImport, source, last_error()));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return core::err(os_error(texts::kOpInspectImport, source, last_error()));
  if (!S_ISREG(st.st_mode)) return core::err(check_error(Kind::InvalidInput, texts::kImportNotRegular, source));
  if (static_cast<std::uint64_t>(st.st_size) > kImportMaxBytes) {
    return core::err(os_error(texts::kOpOpenImport, source, std::make_error_code(std::errc::file_too_large)));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return core::err(os_error(texts::kOpOpenImport, source, last_error()));
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kImportMaxBytes) {
      return core::err(os_error(texts::kOpOpenImport, source, std::make_error_code(std::errc::file_too_large)));
    }
  }
  return bytes;
}

DraftResult<void> write_all(int fd, std::string_view bytes, const fs::path& staged) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    auto n = core::system_file_ops().write(fd, bytes.data() + done, bytes.size() - done);
    if (!n) {
      if (n.error() == std::errc::interrupted) continue;
      return core::err(os_error(texts::kOpCopyImport, staged, n.error()));
    }
    if (*n == 0) return core::err(os_error(texts::kOpCopyImport, staged, std::make_error_code(std::errc::io_error)));
    done += *n;
  }
  return {};
}

// The clean-up after a failed import: the staged file, then the new draft through a tombstone.
void clean_failed_import(const NewDraft& draft, const std::optional<fs::path>& staged) {
  if (staged) {
    const std::error_code ec = core::system_file_ops().remove_file(*staged);
    if (ec && ec != std::errc::no_such_file_or_directory) {
      core::log_warn(texts::kTargetDrafts, texts::kLogStagedImportCleanup,
                     {{"path", display_path_for_message(*staged)}, {"error", core::os_error_text(ec)}});
    }
  }
  const fs::path& folder = draft.canonical_folder;
  auto clean = [&]() -> DraftResult<void> {
    if (folder.parent_path() != draft.canonical_root) {
      return core::err(check_error(Kind::PermissionDenied, texts::kCleanupOutside, folder));
    }
    auto entry = detail::inspect_entry(folder);
    if (!entry) return core::err(os_error(texts::kOpInspectFailedImport, folder, entry.error()));
    if (!*entry) {
      core::log_warn(texts::kTargetDrafts, texts::kLogImportDraftGone, {{"path", display_path_for_message(folder)}});
      return {};
    }
    if (!detail::is_real_dir(*entry)) return core::err(check_error(Kind::PermissionDenied, texts::kCleanupNotReal, folder));
    if (auto p = detail::inspect_draft_project_file(folder); !p) return core::err(std::move(p).error());
    auto removed = detail::tombstone_draft_dir(draft.canonical_root, folder);
    if (!removed) return core::err(std::move(removed).error());
    if (!*removed) core::log_warn(texts::kTargetDrafts, texts::kLogImportDraftGone, {{"path", display_path_for_message(folder)}});
    return {};
  };
  if (auto r = clean(); !r) {
    core::log_warn(texts::kTargetDrafts, texts::kLogImportCleanup,
                   {{"path", display_path_for_message(folder)}, {"error", r.error().message}});
  }
}

}  // namespace

DraftResult<NewDraft> create_draft_dir(const fs::path& root) {
  auto found = detail::inspect_draft_root(root);
  if (!found) return core::err(std::move(found).error());
  if (!*found) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) return core::err(os_error(texts::kOpCreateRoot, root, ec));
    found = detail::inspect_draft_root(root);
    if (!found) return core::err(std::move(found).error());
    if (!*found) return core::err(check_error(Kind::NotFound, texts::kRootGoneAfterCreate, root));
  }
  const fs::path canonical_root = **found;

  std::string id;
  fs::path folder;
  for (;;) {
    id = draft_unique_suffix();
    folder = canonical_root / id;
    const std::error_code ec = core::system_file_ops().create_dir(folder, 0755);
    if (!ec) break;
    if (ec != std::errc::file_exists) return core::err(os_error(texts::kOpCreateDir, folder, ec));
  }
  fs::path project = root / id / kProjectFileName;

  auto verified = [&]() -> DraftResult<fs::path> {
    if (auto r = draft_id_from_project_path_under(root, project); !r) return core::err(std::move(r).error());
    if (auto r = detail::verify_draft_root_unchanged(root, canonical_root); !r) return core::err(std::move(r).error());
    auto dir = detail::inspect_draft_dir(canonical_root, id);
    if (!dir) return core::err(std::move(dir).error());
    if (!*dir) return core::err(check_error(Kind::NotFound, texts::kNewDirGone, folder));
    return **dir;
  }();
  if (!verified) {
    remove_uninitialized(folder);
    return core::err(std::move(verified).error());
  }
  return NewDraft{std::move(project), canonical_root, std::move(verified).value()};
}

DraftResult<fs::path> import_project_file(const fs::path& root, const fs::path& source) {
  auto bytes = read_import_source(source);
  if (!bytes) return core::err(std::move(bytes).error());
  // A file that is no project would only become a draft that cannot be opened.
  if (auto loaded = models::project_load_from_text(*bytes); !loaded) {
    return core::err(DraftError{Kind::InvalidData, core::fill(texts::kImportInvalid, {loaded.error().display()})});
  }
  const std::string name = bound_draft_name(core::utf8_lossy(source.stem().native()));

  auto draft = create_draft_dir(root);
  if (!draft) return core::err(std::move(draft).error());
  std::optional<fs::path> staged_path;
  bool published = false;
  auto steps = [&]() -> DraftResult<void> {
    auto staged = create_staged(draft->canonical_folder, "project-import");
    if (!staged) return core::err(std::move(staged).error());
    staged_path = staged->path;
    auto written = write_all(staged->fd, *bytes, staged->path);
    std::error_code synced;
    if (written) synced = core::system_file_ops().sync(staged->fd);
    (void)core::system_file_ops().close(staged->fd);
    if (!written) return written;
    if (synced) return core::err(os_error(texts::kOpSyncImport, staged->path, synced));
    if (auto r = write_draft_meta(root, draft->project, name); !r) return r;
    if (auto r = detail::verify_draft_root_unchanged(root, draft->canonical_root); !r) return r;
    auto id = draft_id_from_project_path_under(root, draft->project);
    if (!id) return core::err(std::move(id).error());
    auto dir = detail::inspect_draft_dir(draft->canonical_root, *id);
    if (!dir) return core::err(std::move(dir).error());
    if (!*dir) return core::err(check_error(Kind::NotFound, texts::kImportDirGone, draft->canonical_folder));
    if (**dir != draft->canonical_folder) {
      return core::err(check_error(Kind::PermissionDenied, texts::kImportDirChanged, draft->canonical_folder));
    }
    auto exists = detail::inspect_draft_project_file(draft->canonical_folder);
    if (!exists) return core::err(std::move(exists).error());
    const fs::path destination = draft->canonical_folder / kProjectFileName;
    if (*exists) return core::err(check_error(Kind::AlreadyExists, texts::kImportDestExists, draft->project));
    if (const std::error_code ec = core::system_file_ops().rename_noreplace(staged->path, destination)) {
      return core::err(os_error(texts::kOpPublishImport, destination, ec));
    }
    published = true;
    return {};
  }();
  if (!steps) {
    clean_failed_import(*draft, published ? std::nullopt : staged_path);
    return core::err(std::move(steps).error());
  }
  return draft->project;
}

DraftResult<bool> delete_draft_dir(const fs::path& root, const fs::path& project) {
  auto id = draft_id_from_project_path_under(root, project);
  if (!id) return core::err(std::move(id).error());
  auto canonical_root = detail::inspect_draft_root(root);
  if (!canonical_root) return core::err(std::move(canonical_root).error());
  if (!*canonical_root) return false;
  auto folder = detail::inspect_draft_dir(**canonical_root, *id);
  if (!folder) return core::err(std::move(folder).error());
  if (!*folder) return false;
  if (auto p = detail::inspect_draft_project_file(**folder); !p) return core::err(std::move(p).error());
  if (auto v = detail::verify_draft_root_unchanged(root, **canonical_root); !v) return core::err(std::move(v).error());
  auto again = detail::inspect_draft_dir(**canonical_root, *id);
  if (!again) return core::err(std::move(again).error());
  if (!*again) return false;
  if (**again != **folder) return core::err(check_error(Kind::PermissionDenied, texts::kDeleteDirChanged, project));
  if (auto p = detail::inspect_draft_project_file(**folder); !p) return core::err(std::move(p).error());
  return detail::tombstone_draft_dir(**canonical_root, **folder);
}

}  // namespace velmora::session
