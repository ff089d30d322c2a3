#pragma once
// Where the eight disk caches live: one cache root, plus a folder of its own for each cache the
// user moved. The process-wide SharedStorageLayout guards the layout and its generation (which a
// committed relocation raises by one) behind one reader-writer lock.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <shared_mutex>

#include "velmora/core/result.hpp"
#include "velmora/settings/cache_kinds.hpp"
#include "velmora/settings/storage_error.hpp"

namespace velmora::settings {

namespace fs = std::filesystem;
using core::Result;

struct StorageLayout {
  fs::path root;                        // absolute and normalised
  std::map<CacheId, fs::path> overrides;  // disk caches only, normalised
};

// Root through storage_normalize_path("storage root"); no overrides.
Result<StorageLayout, StorageError> storage_layout_new(const fs::path& root);
// Stores the override of a disk cache after the lexical overlap check; gives the previous one.
Result<std::optional<fs::path>, StorageError> storage_layout_set_override(StorageLayout& layout, CacheId id,
                                                                          const fs::path& path);
// None for memory caches; the override when there is one; else root / folder name. Lexical only.
std::optional<fs::path> storage_layout_cache_dir(const StorageLayout& layout, CacheId id);
// The candidate may not overlap any other disk cache's default folder or override.
Result<void, StorageError> storage_layout_check_override(const StorageLayout& layout, CacheId id,
                                                         const fs::path& candidate);
// Resolves every disk cache physically and refuses two that overlap.
Result<void, StorageError> storage_layout_validate(const StorageLayout& layout);

// The layout that start-up builds from the settings: the [storage] root when present, else
// `default_root` (the application data folder); then each [storage.paths] entry in cache order.
// The first failure is returned unchanged.
struct Settings;
Result<StorageLayout, StorageError> storage_layout_from_settings(const Settings& settings, const fs::path& default_root);

// ---- path rules ----
// Lexical: refuses empty and relative paths, drops "." and resolves ".." without climbing above
// the root, and refuses the filesystem root unless `allow_root`.
Result<fs::path, StorageError> storage_normalize_path(const fs::path& path, const char* label, bool allow_root);
// Equal component by component, or either a component-wise prefix of the other.
bool storage_paths_overlap(const fs::path& a, const fs::path& b);
// Equal component by component (doubled or trailing separators make no difference).
bool storage_paths_equal(const fs::path& a, const fs::path& b);
// Where a cache folder really is: links in its ancestors are resolved, the folder itself must
// not be one; missing trailing folders are kept as names.
Result<fs::path, StorageError> storage_resolve_physical_dir(const fs::path& path);

// ---- shared handle ----
class SharedStorageLayout {
 public:
  explicit SharedStorageLayout(StorageLayout layout) : layout_(std::move(layout)) {}

  struct ReadGuard {
    std::shared_lock<std::shared_mutex> lock;
    const StorageLayout& layout;
    std::uint64_t generation;
  };
  struct WriteGuard {
    std::unique_lock<std::shared_mutex> lock;
    StorageLayout& layout;
    std::uint64_t& generation;
  };
  struct Snapshot {
    StorageLayout layout;
    std::uint64_t generation;
  };

  ReadGuard read() const;
  WriteGuard write();
  Snapshot snapshot() const;
  std::optional<fs::path> cache_dir(CacheId id) const;

 private:
  mutable std::shared_mutex mutex_;
  StorageLayout layout_;
  std::uint64_t generation_ = 0;
};

std::shared_ptr<SharedStorageLayout> storage_layout_shared_new(StorageLayout layout);

// The layout and its generation under the read lock, held until the guard goes.
inline SharedStorageLayout::ReadGuard storage_layout_read(const SharedStorageLayout& shared) { return shared.read(); }
// The layout and its generation under the write lock, held until the guard goes.
inline SharedStorageLayout::WriteGuard storage_layout_write(SharedStorageLayout& shared) { return shared.write(); }
// A deep copy of the layout with its generation, taken under the read lock.
inline SharedStorageLayout::Snapshot storage_layout_snapshot(const SharedStorageLayout& shared) {
  return shared.snapshot();
}
// storage_layout_cache_dir under the read lock, released before returning.
inline std::optional<fs::path> storage_layout_shared_cache_dir(const SharedStorageLayout& shared, CacheId id) {
  return shared.cache_dir(id);
}

}  // namespace velmora::settings
