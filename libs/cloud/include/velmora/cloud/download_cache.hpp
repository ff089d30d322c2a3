#pragma once
// The download cache: one folder of files fetched from the network, addressed by relative keys
// ("stock/pexels:123.mp4", "stock-thumbs/pexels:123.img"). One exists per run, shared by every
// worker that downloads.
//
//   auto permit = download_cache_begin_download(*cache, key);   // waits out maintenance
//   cloud_download_to_file(url, permit->destination(), cancel, nullptr);
//   download_cache_protect_path(*cache, permit->destination());  // a project uses it now
//   download_cache_end_download(std::move(*permit));             // or let it go out of scope
//   download_cache_evict_to_quota(*cache);
//
// It decides:
//   - where a key lives: keys and paths that could leave the root, links and non-folders on
//     the way are refused, nothing is followed;
//   - which files projects rely on (the protected set): never evicted, never cleared;
//   - when maintenance (eviction, clearing, a root switch) may run: in an exclusive phase that
//     waits for running downloads, while downloads wait for it; and never while the projects'
//     media inventory is pending;
//   - how large it grows: eviction removes unprotected files, least recently written first,
//     until the total fits the quota.
//
// Lock order: root lock, then protected-set lock. The gate mutex is never held with another
// cache lock or across filesystem work.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/core/result.hpp"
#include "velmora/cloud/error.hpp"

namespace velmora::cloud {

namespace fs = std::filesystem;

class DownloadCache;

// One download in progress: holds one active slot of the gate until released or destroyed.
class DownloadPermit {
 public:
  DownloadPermit(DownloadPermit&& other) noexcept;
  DownloadPermit& operator=(DownloadPermit&& other) noexcept;
  DownloadPermit(const DownloadPermit&) = delete;
  DownloadPermit& operator=(const DownloadPermit&) = delete;
  ~DownloadPermit();
  const fs::path& destination() const { return destination_; }

 private:
  friend core::Result<DownloadPermit, CloudError> download_cache_begin_download(DownloadCache&, std::string_view);
  DownloadPermit(DownloadCache* cache, fs::path destination) : cache_(cache), destination_(std::move(destination)) {}
  DownloadCache* cache_;
  fs::path destination_;
};

// Proof of a running exclusive phase; ends it when released or destroyed.
class MaintenanceGuard {
 public:
  MaintenanceGuard(MaintenanceGuard&& other) noexcept;
  MaintenanceGuard& operator=(MaintenanceGuard&& other) noexcept;
  MaintenanceGuard(const MaintenanceGuard&) = delete;
  MaintenanceGuard& operator=(const MaintenanceGuard&) = delete;
  ~MaintenanceGuard();

 private:
  friend core::Result<MaintenanceGuard, CloudError> download_cache_begin_exclusive(DownloadCache&,
                                                                                  std::chrono::nanoseconds);
  explicit MaintenanceGuard(DownloadCache* cache) : cache_(cache) {}
  DownloadCache* cache_;
};

struct DownloadCacheClearStats {
  std::uint64_t removed_bytes = 0;
  std::uint64_t removed_files = 0;
  std::uint64_t skipped_protected = 0;
};

// Write access to the root and the protected set together, for the root switch.
struct DownloadCacheWriteGuard {
  std::unique_lock<std::shared_mutex> root_lock;
  std::unique_lock<std::shared_mutex> protected_lock;
  fs::path& root;
  std::set<fs::path>& protected_set;
};

inline constexpr std::chrono::seconds kMaintenanceWait{30};
inline constexpr std::size_t kMaxKeyBytes = 1024;
// The longest file name (one path component) a key may hold.
inline constexpr std::size_t kMaxNameBytes = 255;

class DownloadCache {
 public:
  DownloadCache(fs::path root, std::uint64_t quota_bytes) : root_(std::move(root)), quota_(quota_bytes) {}
  DownloadCache(const DownloadCache&) = delete;
  DownloadCache& operator=(const DownloadCache&) = delete;

 private:
  friend class DownloadPermit;
  friend class MaintenanceGuard;
  friend void download_cache_set_quota(DownloadCache&, std::uint64_t);
  friend fs::path download_cache_root_snapshot(const DownloadCache&);
  friend DownloadCacheWriteGuard download_cache_lock_for_write(DownloadCache&);
  friend void download_cache_mark_inventory_pending(DownloadCache&);
  friend void download_cache_mark_inventory_complete(DownloadCache&);
  friend bool download_cache_inventory_pending(const DownloadCache&);
  friend core::Result<fs::path, CloudError> download_cache_resolve_destination(DownloadCache&, std::string_view);
  friend core::Result<DownloadPermit, CloudError> download_cache_begin_download(DownloadCache&, std::string_view);
  friend void download_cache_end_download(DownloadPermit&&);
  friend core::Result<MaintenanceGuard, CloudError> download_cache_begin_exclusive(DownloadCache&, std::chrono::nanoseconds);
  friend void download_cache_end_exclusive(MaintenanceGuard&&);
  friend core::Result<void, CloudError> download_cache_protect_path(DownloadCache&, const fs::path&);
  friend std::optional<fs::path> download_cache_lookup(DownloadCache&, std::string_view);
  friend void download_cache_evict_to_quota(DownloadCache&);
  friend core::Result<DownloadCacheClearStats, CloudError> download_cache_clear(DownloadCache&);

  void release_download();
  void release_exclusive();

  mutable std::shared_mutex root_mutex_;
  fs::path root_;
  mutable std::shared_mutex protected_mutex_;
  std::set<fs::path> protected_;
  std::atomic<std::uint64_t> quota_;
  std::mutex gate_;
  std::condition_variable gate_changed_;
  std::uint64_t active_ = 0;
  bool exclusive_ = false;
  std::atomic<bool> inventory_pending_{false};
};

std::shared_ptr<DownloadCache> download_cache_new(fs::path root, std::uint64_t quota_bytes);
void download_cache_set_quota(DownloadCache& cache, std::uint64_t quota_bytes);
fs::path download_cache_root_snapshot(const DownloadCache& cache);
DownloadCacheWriteGuard download_cache_lock_for_write(DownloadCache& cache);
void download_cache_mark_inventory_pending(DownloadCache& cache);
void download_cache_mark_inventory_complete(DownloadCache& cache);
bool download_cache_inventory_pending(const DownloadCache& cache);

// The key in normal form ("a//b/./c" → "a/b/c"), or BadResponse "invalid download cache key":
// empty or over 1024 bytes, absolute, a drive prefix, a leading "." or any ".." component, a NUL,
// or a component over 255 bytes.
core::Result<std::string, CloudError> download_cache_validate_key(std::string_view key);
// Root joined with the key, its folders created one by one and none of them a link.
core::Result<fs::path, CloudError> download_cache_resolve_destination(DownloadCache& cache, std::string_view key);
core::Result<DownloadPermit, CloudError> download_cache_begin_download(DownloadCache& cache, std::string_view key);
void download_cache_end_download(DownloadPermit&& permit);
core::Result<MaintenanceGuard, CloudError> download_cache_begin_exclusive(DownloadCache& cache,
                                                                         std::chrono::nanoseconds timeout);
void download_cache_end_exclusive(MaintenanceGuard&& guard);
// Adds a file under the root to the protected set (it need not exist yet; a folder or a link
// is refused).
core::Result<void, CloudError> download_cache_protect_path(DownloadCache& cache, const fs::path& path);
// The key's file when it exists as a regular file; its modification time is set to now, so a
// file found again counts as recently used. Never creates anything; any problem means absent.
std::optional<fs::path> download_cache_lookup(DownloadCache& cache, std::string_view key);
// Logs at debug level only; never fails.
void download_cache_evict_to_quota(DownloadCache& cache);
core::Result<DownloadCacheClearStats, CloudError> download_cache_clear(DownloadCache& cache);

// Files (every entry that is not a real folder, links included) and real sub-folders below the
// root, depth first.
struct DownloadCacheWalk {
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
};
DownloadCacheWalk download_cache_walk(const fs::path& root);

bool path_is_filesystem_root(const fs::path& path);

// Whether an outside id can become part of a file name: not empty, not "." or "..", no "/",
// "\", ":" or NUL, at most 255 bytes.
bool file_name_part_is_safe(std::string_view id);

}  // namespace velmora::cloud
