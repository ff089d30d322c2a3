#include "path_rules.hpp"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "velmora/settings/storage_layout.hpp"

namespace velmora::settings {

namespace detail {

std::vector<std::string> path_components(const std::filesystem::path& p) {
  const std::string& s = p.native();
  std::vector<std::string> out;
  std::size_t i = 0;
  if (!s.empty() && s[0] == '/') {
    out.emplace_back("/");
    while (i < s.size() && s[i] == '/') ++i;
  }
  while (i < s.size()) {
    std::size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    std::string part = s.substr(i, j - i);
    if (!part.empty() && part != ".") out.push_back(std::move(part));
    i = j;
    while (i < s.size() && s[i] == '/') ++i;
  }
  return out;
}

core::Result<struct stat, std::error_code> lstat_path(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return core::err(last_errno());
  return st;
}

core::Result<struct stat, std::error_code> stat_path(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return core::err(last_errno());
  return st;
}

}  // namespace detail

using detail::path_components;

Result<fs::path, StorageError> storage_normalize_path(const fs::path& path, const char* label, bool allow_root) {
  const std::string& s = path.native();
  if (s.empty()) return core::err(StorageError::dangerous("path is empty"));
  if (s[0] != '/') return core::err(StorageError::not_absolute(label));
  std::vector<std::string> stack;
  for (auto& part : path_components(path)) {
    if (part == "/") continue;
    if (part == "..") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    stack.push_back(part);
  }
  if (stack.empty() && !allow_root) return core::err(StorageError::dangerous("filesystem root is not allowed"));
  std::string out;
  for (auto& part : stack) out.append(1, '/').append(part);
  if (out.empty()) out.push_back('/');
  return fs::path(out);
}

bool storage_paths_equal(const fs::path& a, const fs::path& b) {
  return path_components(a) == path_components(b);
}

bool storage_paths_overlap(const fs::path& a, const fs::path& b) {
  auto ca = path_components(a);
  auto cb = path_components(b);
  std::size_t n = std::min(ca.size(), cb.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (ca[i] != cb[i]) return false;
  }
  return true;
}

Result<fs::path, StorageError> storage_resolve_physical_dir(const fs::path& path) {
  auto normalized = storage_normalize_path(path, "resolved cache root", false);
  if (!normalized) return core::err(normalized.error());
  fs::path p = *normalized;
  std::vector<fs::path> tail;
  for (;;) {
    auto st = detail::lstat_path(p);
    if (!st) {
      const std::error_code ec = st.error();
      if (ec == std::errc::no_such_file_or_directory) {
        fs::path name = p.filename();
        if (name.empty() || name == "." || name == ".." || p == p.root_path()) {
          return core::err(StorageError::dangerous("cache root has no existing ancestor"));
        }
        tail.push_back(name);
        p = p.parent_path();
        continue;
      }
      if (ec == std::errc::not_a_directory) return core::err(StorageError::of(StorageError::Kind::RootNotDirectory));
      return core::err(StorageError::io_error("inspect cache layout path", ec));
    }
    if (tail.empty()) {
      if (detail::is_link(*st)) return core::err(StorageError::of(StorageError::Kind::RootIsSymlink));
      if (!detail::is_real_dir(*st)) return core::err(StorageError::of(StorageError::Kind::RootNotDirectory));
    } else if (!detail::is_real_dir(*st) && !detail::is_link(*st)) {
      return core::err(StorageError::of(StorageError::Kind::RootNotDirectory));
    }
    break;
  }
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(p.c_str(), nullptr), &std::free);
  if (!real) return core::err(StorageError::io_error("canonicalize cache layout ancestor", detail::last_errno()));
  fs::path c(real.get());
  auto st = detail::stat_path(c);
  if (!st) return core::err(StorageError::io_error("inspect canonical cache ancestor", st.error()));
  if (!detail::is_real_dir(*st)) return core::err(StorageError::of(StorageError::Kind::RootNotDirectory));
  for (auto it = tail.rbegin(); it != tail.rend(); ++it) c /= *it;
  return storage_normalize_path(c, "physical cache root", false);
}

// ---- layout ----

Result<StorageLayout, StorageError> storage_layout_new(const fs::path& root) {
  auto r = storage_normalize_path(root, "storage root", false);
  if (!r) return core::err(r.error());
  return StorageLayout{*r, {}};
}

std::optional<fs::path> storage_layout_cache_dir(const StorageLayout& layout, CacheId id) {
  const CacheKindInfo& row = cache_kind(id);
  if (!row.on_disk || !row.folder_name) return std::nullopt;
  auto it = layout.overrides.find(id);
  if (it != layout.overrides.end()) return it->second;
  return layout.root / fs::path(std::string(*row.folder_name));
}

Result<void, StorageError> storage_layout_check_override(const StorageLayout& layout, CacheId id,
                                                         const fs::path& candidate) {
  for (const CacheKindInfo& row : kCacheKinds) {
    if (!row.on_disk || row.id == id) continue;
    bool overlaps = storage_paths_overlap(candidate, layout.root / fs::path(std::string(*row.folder_name)));
    auto it = layout.overrides.find(row.id);
    if (it != layout.overrides.end() && storage_paths_overlap(candidate, it->second)) overlaps = true;
    if (overlaps) return core::err(StorageError::caches(StorageError::Kind::OverlappingCaches, id, row.id));
  }
  return {};
}

Result<std::optional<fs::path>, StorageError> storage_layout_set_override(StorageLayout& layout, CacheId id,
                                                                          const fs::path& path) {
  if (!cache_kind(id).on_disk) return core::err(StorageError::caches(StorageError::Kind::NoDiskPath, id));
  auto normalized = storage_normalize_path(path, "cache override", false);
  if (!normalized) return core::err(normalized.error());
  auto checked = storage_layout_check_override(layout, id, *normalized);
  if (!checked) return core::err(checked.error());
  std::optional<fs::path> previous;
  auto it = layout.overrides.find(id);
  if (it != layout.overrides.end()) previous = it->second;
  layout.overrides[id] = *normalized;
  return previous;
}

Result<void, StorageError> storage_layout_validate(const StorageLayout& layout) {
  std::vector<std::pair<CacheId, fs::path>> resolved;
  for (const CacheKindInfo& row : kCacheKinds) {
    if (!row.on_disk) continue;
    auto dir = storage_layout_cache_dir(layout, row.id);
    if (!dir) return core::err(StorageError::dangerous("disk cache has no path"));
    auto physical = storage_resolve_physical_dir(*dir);
    if (!physical) return core::err(physical.error());
    resolved.emplace_back(row.id, *physical);
  }
  for (std::size_t i = 0; i < resolved.size(); ++i) {
    for (std::size_t j = i + 1; j < resolved.size(); ++j) {
      if (storage_paths_overlap(resolved[i].second, resolved[j].second)) {
        return core::err(
            StorageError::caches(StorageError::Kind::OverlappingCaches, resolved[i].first, resolved[j].first));
      }
    }
  }
  return {};
}

// ---- shared handle ----

SharedStorageLayout::ReadGuard SharedStorageLayout::read() const {
  std::shared_lock lock(mutex_);
  return ReadGuard{std::move(lock), layout_, generation_};
}

SharedStorageLayout::WriteGuard SharedStorageLayout::write() {
  std::unique_lock lock(mutex_);
  return WriteGuard{std::move(lock), layout_, generation_};
}

SharedStorageLayout::Snapshot SharedStorageLayout::snapshot() const {
  std::shared_lock lock(mutex_);
  return Snapshot{layout_, generation_};
}

std::optional<fs::path> SharedStorageLayout::cache_dir(CacheId id) const {
  std::shared_lock lock(mutex_);
  return storage_layout_cache_dir(layout_, id);
}

std::shared_ptr<SharedStorageLayout> storage_layout_shared_new(StorageLayout layout) {
  return std::make_shared<SharedStorageLayout>(std::move(layout));
}

}  // namespace velmora::settings

#include "velmora/settings/settings.hpp"

namespace velmora::settings {

Result<StorageLayout, StorageError> storage_layout_from_settings(const Settings& settings, const fs::path& default_root) {
  auto layout = storage_layout_new(settings.storage.root.value_or(default_root));
  if (!layout) return layout;
  for (const StoragePathField& field : kStoragePathFields) {
    const auto& path = settings.storage.paths.*field.member;
    if (!path) continue;
    if (auto r = storage_layout_set_override(*layout, field.cache, *path); !r) return core::err(r.error());
  }
  return layout;
}

}  // namespace velmora::settings
