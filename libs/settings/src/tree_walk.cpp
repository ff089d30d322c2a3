// The storage walks. Each keeps its pending work on an explicit stack (no recursion) and names
// every entry relative to an open directory descriptor, so a folder swapped for a link while a
// walk runs is refused by O_NOFOLLOW instead of followed.

#include "tree_walk.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "path_rules.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/settings/storage_ops.hpp"

namespace velmora::settings {

namespace detail {

DirHandle::~DirHandle() {
  if (fd >= 0) ::close(fd);
}

core::Result<DirRef, std::error_code> open_dir_at(int parent, const char* name) {
  int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return core::err(last_errno());
  auto dir = std::make_shared<DirHandle>();
  dir->fd = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return core::err(last_errno());
  dir->dev = st.st_dev;
  return dir;
}

Listing list_dir(const DirHandle& dir) {
  Listing out;
  int fd = ::dup(dir.fd);
  if (fd < 0) {
    out.open_error = last_errno();
    return out;
  }
  DIR* d = ::fdopendir(fd);
  if (d == nullptr) {
    out.open_error = last_errno();
    ::close(fd);
    return out;
  }
  ::rewinddir(d);
  for (;;) {
    errno = 0;
    struct dirent* e = ::readdir(d);
    if (e == nullptr) {
      if (errno != 0) out.entry_error = last_errno();
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    out.names.emplace_back(e->d_name);
  }
  ::closedir(d);
  return out;
}

core::Result<void, StorageError> copy_symlink_at(int src_dir, const char* src_name, int dst_dir, const char* dst_name) {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = ::readlinkat(src_dir, src_name, buf.data(), buf.size());
    if (n < 0) return core::err(StorageError::io_error("read cache symbolic link", last_errno()));
    if (static_cast<std::size_t>(n) < buf.size()) {
      buf.resize(static_cast<std::size_t>(n));
      break;
    }
    buf.resize(buf.size() * 2);
  }
  std::string target(buf.begin(), buf.end());
  // Whether it is a folder link only picks the step name; the target is not read or copied.
  struct stat st {};
  bool dir_link = ::fstatat(src_dir, src_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  if (::symlinkat(target.c_str(), dst_dir, dst_name) != 0) {
    return core::err(StorageError::io_error(dir_link ? "copy cache directory symbolic link" : "copy cache file symbolic link",
                                            last_errno()));
  }
  return {};
}

}  // namespace detail

namespace {

using detail::DirRef;
using K = StorageError::Kind;

bool cancelled(const core::CancelToken* cancel) { return cancel != nullptr && cancel->is_cancelled(); }

// Removes everything below the open folder `root`. The folder itself is left to the caller.
Result<void, StorageError> remove_contents(const DirRef& root, const core::CancelToken* cancel, StorageUsage& usage,
                                           core::FileOps& ops) {
  struct Item {
    bool after = false;
    DirRef parent;
    std::string name;
  };
  std::vector<Item> stack;
  auto push_children = [&](const DirRef& dir) -> Result<void, StorageError> {
    auto listing = detail::list_dir(*dir);
    if (listing.open_error) return core::err(StorageError::io_error("read removal directory", listing.open_error));
    for (auto& name : listing.names) {
      if (cancelled(cancel)) return core::err(StorageError::of(K::Cancelled));
      stack.push_back(Item{false, dir, std::move(name)});
    }
    if (listing.entry_error) return core::err(StorageError::io_error("read removal entry", listing.entry_error));
    return {};
  };
  if (auto r = push_children(root); !r) return r;
  while (!stack.empty()) {
    Item item = std::move(stack.back());
    stack.pop_back();
    if (cancelled(cancel)) return core::err(StorageError::of(K::Cancelled));
    const int pfd = item.parent->fd;
    const char* name = item.name.c_str();
    struct stat st {};
    if (item.after) {
      if (::fstatat(pfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return core::err(StorageError::io_error("inspect removal directory", detail::last_errno()));
      }
      if (S_ISDIR(st.st_mode)) {
        if (auto ec = ops.remove_at(pfd, name, true)) return core::err(StorageError::io_error("remove cache directory", ec));
      } else {
        if (auto r = storage_usage_add(usage, static_cast<std::uint64_t>(st.st_size)); !r) return r;
        if (auto ec = ops.remove_at(pfd, name, false)) {
          return core::err(StorageError::io_error("remove replaced cache entry", ec));
        }
      }
      continue;
    }
    if (::fstatat(pfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return core::err(StorageError::io_error("inspect removal entry", detail::last_errno()));
    }
    if (S_ISDIR(st.st_mode)) {
      if (st.st_dev != item.parent->dev) continue;  // a mount point: never entered, never removed
      auto dir = detail::open_dir_at(pfd, name);
      if (!dir) return core::err(StorageError::io_error("read removal directory", dir.error()));
      stack.push_back(Item{true, item.parent, item.name});
      if (auto r = push_children(*dir); !r) return r;
      continue;
    }
    if (auto r = storage_usage_add(usage, static_cast<std::uint64_t>(st.st_size)); !r) return r;
    if (auto ec = ops.remove_at(pfd, name, false)) return core::err(StorageError::io_error("remove cache entry", ec));
  }
  return {};
}

}  // namespace

Result<StorageUsage, StorageError> measure_cache_tree(const fs::path& root, const core::CancelToken& cancel) {
  auto normalized = storage_normalize_path(root, "measurement root", false);
  if (!normalized) return core::err(normalized.error());
  auto st = storage_inspect_optional(*normalized, "inspect measurement root");
  if (!st) return core::err(st.error());
  if (!st->has_value()) return StorageUsage{};
  if (detail::is_link(**st)) return core::err(StorageError::of(K::RootIsSymlink));
  if (!detail::is_real_dir(**st)) return core::err(StorageError::of(K::RootNotDirectory));

  StorageUsage usage;
  struct Item {
    DirRef parent;  // null for the root
    std::string name;
  };
  std::vector<Item> stack{Item{nullptr, normalized->string()}};
  while (!stack.empty()) {
    Item item = std::move(stack.back());
    stack.pop_back();
    if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
    auto dir = detail::open_dir_at(item.parent ? item.parent->fd : AT_FDCWD, item.name.c_str());
    if (!dir) return core::err(StorageError::io_error("read cache directory", dir.error()));
    auto listing = detail::list_dir(**dir);
    if (listing.open_error) return core::err(StorageError::io_error("read cache directory", listing.open_error));
    for (const auto& name : listing.names) {
      if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
      struct stat est {};
      if (::fstatat((*dir)->fd, name.c_str(), &est, AT_SYMLINK_NOFOLLOW) != 0) {
        return core::err(StorageError::io_error("inspect cache entry", detail::last_errno()));
      }
      if (S_ISDIR(est.st_mode)) {
        if (est.st_dev == (*dir)->dev) stack.push_back(Item{*dir, name});  // mount points are not entered
        continue;
      }
      if (auto r = storage_usage_add(usage, static_cast<std::uint64_t>(est.st_size)); !r) return core::err(r.error());
    }
    if (listing.entry_error) return core::err(StorageError::io_error("read cache entry", listing.entry_error));
  }
  return usage;
}

Result<StorageUsage, StorageError> clear_cache_tree_contents(const fs::path& root, const core::CancelToken& cancel,
                                                            core::FileOps& ops) {
  if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
  auto dir = detail::open_dir_at(AT_FDCWD, root.c_str());
  if (!dir) return core::err(StorageError::io_error("read removal directory", dir.error()));
  StorageUsage usage;
  if (auto r = remove_contents(*dir, &cancel, usage, ops); !r) return core::err(r.error());
  return usage;
}

Result<void, StorageError> storage_remove_tree(const fs::path& path, core::FileOps& ops) {
  auto st = storage_inspect_optional(path, "inspect cleanup root");
  if (!st) return core::err(st.error());
  if (!st->has_value()) return {};
  if (!detail::is_real_dir(**st)) {
    if (auto ec = ops.remove_at(AT_FDCWD, path.c_str(), false)) return core::err(StorageError::io_error("remove cleanup entry", ec));
    return {};
  }
  StorageUsage usage;
  {
    auto dir = detail::open_dir_at(AT_FDCWD, path.c_str());
    if (!dir) return core::err(StorageError::io_error("read removal directory", dir.error()));
    if (auto r = remove_contents(*dir, nullptr, usage, ops); !r) return r;
  }
  auto after = detail::lstat_path(path);
  if (!after) return core::err(StorageError::io_error("inspect removal directory", after.error()));
  if (detail::is_real_dir(*after)) {
    if (auto ec = ops.remove_at(AT_FDCWD, path.c_str(), true)) return core::err(StorageError::io_error("remove cache directory", ec));
  } else {
    if (auto r = storage_usage_add(usage, static_cast<std::uint64_t>(after->st_size)); !r) return r;
    if (auto ec = ops.remove_at(AT_FDCWD, path.c_str(), false)) {
      return core::err(StorageError::io_error("remove replaced cache entry", ec));
    }
  }
  return {};
}

namespace {

Result<void, StorageError> copy_into(const fs::path& source, const fs::path& temp, const core::CancelToken& cancel, core::FileOps& ops) {
  auto sst = detail::lstat_path(source);
  if (!sst) return core::err(StorageError::io_error("inspect copy source directory", sst.error()));
  if (!detail::is_real_dir(*sst)) return core::err(StorageError::of(K::RootNotDirectory));

  // Folders are opened when their turn comes, so open descriptors grow with the depth of the
  // tree, not with its width. Folder modes are applied last, so a read-only folder can still
  // be filled.
  struct Item {
    DirRef src_parent, dst_parent;  // null for the root pair
    std::string name;
    fs::path dst_path;
  };
  std::vector<Item> stack{Item{nullptr, nullptr, {}, temp}};
  std::vector<std::pair<fs::path, mode_t>> modes{{temp, sst->st_mode & 07777}};
  while (!stack.empty()) {
    Item item = std::move(stack.back());
    stack.pop_back();
    if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
    auto src = item.src_parent ? detail::open_dir_at(item.src_parent->fd, item.name.c_str())
                               : detail::open_dir_at(AT_FDCWD, source.c_str());
    if (!src) {
      if (src.error() == std::errc::too_many_symbolic_link_levels || src.error() == std::errc::not_a_directory) {
        return core::err(StorageError::of(K::RootNotDirectory));
      }
      return core::err(StorageError::io_error("read copy source", src.error()));
    }
    auto dst = item.dst_parent ? detail::open_dir_at(item.dst_parent->fd, item.name.c_str())
                               : detail::open_dir_at(AT_FDCWD, temp.c_str());
    if (!dst) return core::err(StorageError::io_error("create copied directory", dst.error()));
    auto listing = detail::list_dir(**src);
    if (listing.open_error) return core::err(StorageError::io_error("read copy source", listing.open_error));
    for (const auto& name : listing.names) {
      if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
      const char* n = name.c_str();
      struct stat st {};
      if (::fstatat((*src)->fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return core::err(StorageError::io_error("inspect copy entry", detail::last_errno()));
      }
      if (S_ISLNK(st.st_mode)) {
        if (auto r = detail::copy_symlink_at((*src)->fd, n, (*dst)->fd, n); !r) return r;
      } else if (S_ISDIR(st.st_mode)) {
        // A mount point inside a cache cannot be carried over faithfully.
        if (st.st_dev != (*src)->dev) return core::err(StorageError::of(K::UnsupportedFileType));
        if (::mkdirat((*dst)->fd, n, 0700) != 0) {
          return core::err(StorageError::io_error("create copied directory", detail::last_errno()));
        }
        fs::path child = item.dst_path / name;
        modes.emplace_back(child, st.st_mode & 07777);
        stack.push_back(Item{*src, *dst, name, std::move(child)});
      } else if (S_ISREG(st.st_mode)) {
        if (auto ec = ops.copy_file_at((*src)->fd, n, (*dst)->fd, n)) {
          return core::err(StorageError::io_error("copy cache file", ec));
        }
      } else {
        return core::err(StorageError::of(K::UnsupportedFileType));
      }
    }
    if (listing.entry_error) return core::err(StorageError::io_error("read copy entry", listing.entry_error));
  }
  // Deepest first, so no folder loses its write permission before its children are done.
  for (auto it = modes.rbegin(); it != modes.rend(); ++it) ::chmod(it->first.c_str(), it->second);
  return {};
}

}  // namespace

Result<void, StorageError> copy_cache_tree(const fs::path& source, const fs::path& destination, const core::CancelToken& cancel,
                                           core::FileOps& ops) {
  if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
  if (auto r = storage_ensure_destination_absent(destination); !r) return r;
  fs::path parent = destination.parent_path();
  if (parent.empty() || destination == destination.root_path()) {
    return core::err(StorageError::dangerous("destination has no parent"));
  }
  auto temp = storage_create_relocation_temp_dir(parent);
  if (!temp) return core::err(temp.error());

  auto result = [&]() -> Result<void, StorageError> {
    if (auto r = copy_into(source, *temp, cancel, ops); !r) return r;
    if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
    if (auto r = storage_ensure_destination_absent(destination); !r) return r;
    // Never replaces a folder that appeared meanwhile, even an empty one.
    if (auto ec = ops.rename_noreplace(*temp, destination)) {
      if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) {
        return core::err(StorageError::of(K::DestinationExists));
      }
      return core::err(StorageError::io_error("install copied cache directory", ec));
    }
    return {};
  }();
  if (result) return result;
  auto cleanup = storage_remove_tree(*temp, ops);
  if (cleanup) return result;
  StorageError combined = StorageError::of(K::TempCleanupFailed);
  combined.message = storage_error_detail_truncate(result.error().display());
  combined.second = storage_error_detail_truncate(cleanup.error().display());
  return core::err(combined);
}

}  // namespace velmora::settings
