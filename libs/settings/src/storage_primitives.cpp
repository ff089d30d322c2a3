#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "path_rules.hpp"
#include "tree_walk.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/settings/storage_ops.hpp"

namespace velmora::settings {

namespace {

using K = StorageError::Kind;
std::atomic<std::uint64_t> g_temp_dir_counter{0};

core::Result<fs::path, std::error_code> real_path(const fs::path& p) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(p.c_str(), nullptr), &std::free);
  if (!real) return core::err(detail::last_errno());
  return fs::path(real.get());
}

}  // namespace

Result<std::optional<struct stat>, StorageError> storage_inspect_optional(const fs::path& path, const char* step) {
  auto st = detail::lstat_path(path);
  if (st) return std::optional<struct stat>(*st);
  if (st.error() == std::errc::no_such_file_or_directory) return std::optional<struct stat>();
  return core::err(StorageError::io_error(step, st.error()));
}

Result<void, StorageError> storage_usage_add(StorageUsage& usage, std::uint64_t length) {
  if (__builtin_add_overflow(usage.bytes, length, &usage.bytes)) return core::err(StorageError::of(K::AccountingOverflow));
  if (__builtin_add_overflow(usage.entries, std::uint64_t{1}, &usage.entries)) {
    return core::err(StorageError::of(K::AccountingOverflow));
  }
  return {};
}

Result<void, StorageError> storage_ensure_destination_absent(const fs::path& path) {
  auto st = detail::lstat_path(path);
  if (!st) {
    if (st.error() == std::errc::no_such_file_or_directory) return {};
    return core::err(StorageError::io_error("inspect relocation destination", st.error()));
  }
  return core::err(StorageError::of(detail::is_link(*st) ? K::RootIsSymlink : K::DestinationExists));
}

Result<fs::path, StorageError> storage_canonicalize_with_missing_tail(const fs::path& path) {
  fs::path p = path;
  std::vector<fs::path> tail;
  for (;;) {
    auto c = real_path(p);
    if (c) {
      fs::path out = *c;
      for (auto it = tail.rbegin(); it != tail.rend(); ++it) out /= *it;
      return storage_normalize_path(out, "canonical path", true);
    }
    if (c.error() != std::errc::no_such_file_or_directory) {
      return core::err(StorageError::io_error("canonicalize relocation destination", c.error()));
    }
    fs::path name = p.filename();
    if (name.empty() || p == p.root_path() || !p.has_parent_path()) {
      return core::err(StorageError::dangerous("path has no existing ancestor"));
    }
    tail.push_back(name);
    p = p.parent_path();
  }
}

Result<RelocationPaths, StorageError> storage_prepare_relocation(const fs::path& source, const fs::path& destination) {
  auto s = storage_normalize_path(source, "relocation source", false);
  if (!s) return core::err(s.error());
  auto d = storage_normalize_path(destination, "relocation destination", false);
  if (!d) return core::err(d.error());
  if (storage_paths_overlap(*s, *d)) return core::err(StorageError::of(K::SourceDestinationOverlap));
  auto st = detail::lstat_path(*s);
  if (!st) {
    if (st.error() == std::errc::no_such_file_or_directory) return core::err(StorageError::of(K::SourceMissing));
    return core::err(StorageError::io_error("inspect relocation source", st.error()));
  }
  if (detail::is_link(*st)) return core::err(StorageError::of(K::RootIsSymlink));
  if (!detail::is_real_dir(*st)) return core::err(StorageError::of(K::RootNotDirectory));
  if (auto r = storage_ensure_destination_absent(*d); !r) return core::err(r.error());
  auto cs = real_path(*s);
  if (!cs) return core::err(StorageError::io_error("canonicalize relocation source", cs.error()));
  auto cd = storage_canonicalize_with_missing_tail(*d);
  if (!cd) return core::err(cd.error());
  if (storage_paths_overlap(*cs, *cd)) return core::err(StorageError::of(K::SourceDestinationOverlap));
  fs::path parent = d->parent_path();
  if (parent.empty() || *d == d->root_path()) return core::err(StorageError::dangerous("destination has no parent"));
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) return core::err(StorageError::io_error("create relocation parent directory", ec));
  auto pst = detail::lstat_path(parent);
  if (!pst) return core::err(StorageError::io_error("inspect relocation parent directory", pst.error()));
  if (!detail::is_real_dir(*pst)) return core::err(StorageError::of(K::RootNotDirectory));
  cd = storage_canonicalize_with_missing_tail(*d);
  if (!cd) return core::err(cd.error());
  if (storage_paths_overlap(*cs, *cd)) return core::err(StorageError::of(K::SourceDestinationOverlap));
  if (auto r = storage_ensure_destination_absent(*d); !r) return core::err(r.error());
  return RelocationPaths{*s, *d};
}

Result<fs::path, StorageError> storage_create_relocation_temp_dir(const fs::path& folder) {
  for (int attempt = 0; attempt < 128; ++attempt) {
    std::uint64_t n = g_temp_dir_counter.fetch_add(1);
    fs::path p = folder / (".velmora-storage-relocation-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp");
    if (::mkdir(p.c_str(), 0700) == 0) return p;
    if (errno != EEXIST) return core::err(StorageError::io_error("create temporary relocation directory", detail::last_errno()));
  }
  return core::err(StorageError::of(K::TempDirExhausted));
}

Result<void, StorageError> storage_copy_symlink(const fs::path& source_link, const fs::path& destination) {
  return detail::copy_symlink_at(AT_FDCWD, source_link.c_str(), AT_FDCWD, destination.c_str());
}

std::error_code storage_remove_entry(const fs::path& path, core::FileOps& ops) {
  return ops.remove_at(AT_FDCWD, path.c_str(), false);
}

bool storage_error_is_cross_device(std::error_code ec) { return ec == std::errc::cross_device_link; }

Result<void, StorageError> storage_rollback_rename(const fs::path& current, const fs::path& previous, core::FileOps& ops) {
  auto prev = detail::lstat_path(previous);
  if (prev) return core::err(StorageError::of(K::DestinationExists));
  if (prev.error() != std::errc::no_such_file_or_directory) {
    return core::err(StorageError::io_error("inspect rollback source", prev.error()));
  }
  auto cur = detail::lstat_path(current);
  if (!cur) {
    if (cur.error() == std::errc::no_such_file_or_directory) return core::err(StorageError::of(K::SourceMissing));
    return core::err(StorageError::io_error("inspect rollback destination", cur.error()));
  }
  if (detail::is_link(*cur)) return core::err(StorageError::of(K::RootIsSymlink));
  if (!detail::is_real_dir(*cur)) return core::err(StorageError::of(K::RootNotDirectory));
  if (auto ec = ops.rename_noreplace(current, previous)) return core::err(StorageError::io_error("roll back cache rename", ec));
  return {};
}

}  // namespace velmora::settings
