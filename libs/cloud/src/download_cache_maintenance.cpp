// Maintenance of the download cache: the walk, eviction to the quota and clearing, each in an
// exclusive phase and never while the projects' media inventory is pending.

#include <dirent.h>
#include <unistd.h>

#include <algorithm>

#include "fs_entry.hpp"
#include "velmora/cloud/download_cache.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {

namespace {

constexpr std::string_view kLog = "velmora_cloud::cache";
constexpr std::string_view kInventoryPending = "download cache is protected until project media inventory completes";

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

bool older(const struct stat& a, const struct stat& b) {
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec < b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}

CloudError inventory_pending_error() {
  return CloudError::io(std::make_error_code(std::errc::permission_denied), std::string(kInventoryPending));
}

}  // namespace

DownloadCacheWalk download_cache_walk(const fs::path& root) {
  DownloadCacheWalk out;
  if (!root.is_absolute() || look_at(root).type != Entry::Type::RealFolder) return out;
  std::vector<fs::path> stack{root};
  while (!stack.empty()) {
    const fs::path dir = std::move(stack.back());
    stack.pop_back();
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) continue;
    while (const dirent* ent = ::readdir(d)) {
      const std::string_view name(ent->d_name);
      if (name == "." || name == "..") continue;
      fs::path child = dir / std::string(name);
      if (look_at(child).type == Entry::Type::RealFolder) {
        out.folders.push_back(child);
        stack.push_back(std::move(child));
      } else {
        out.files.push_back(std::move(child));
      }
    }
    ::closedir(d);
  }
  return out;
}

void download_cache_evict_to_quota(DownloadCache& c) {
  if (download_cache_inventory_pending(c)) {
    core::log_debug(kLog, "download cache eviction blocked pending project inventory");
    return;
  }
  auto guard = download_cache_begin_exclusive(c, kMaintenanceWait);
  if (!guard) {
    core::log_debug(kLog, "download cache eviction skipped while files remain in use");
    return;
  }
  if (download_cache_inventory_pending(c)) return;
  const std::uint64_t quota = c.quota_.load(std::memory_order_relaxed);
  std::shared_lock root_lock(c.root_mutex_);
  std::set<fs::path> kept;
  {
    std::shared_lock set_lock(c.protected_mutex_);
    kept = c.protected_;
  }
  struct Candidate {
    fs::path path;
    struct stat st;
  };
  std::vector<Candidate> candidates;
  std::uint64_t total = 0;
  for (fs::path& f : download_cache_walk(c.root_).files) {
    if (kept.count(f) != 0) continue;
    const Entry e = look_at(f);
    if (e.type == Entry::Type::Missing || e.error != 0) continue;
    total = add_saturating(total, static_cast<std::uint64_t>(e.st.st_size));
    candidates.push_back({std::move(f), e.st});
  }
  if (total <= quota) return;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return older(a.st, b.st); });
  for (const Candidate& cand : candidates) {
    if (total <= quota) break;
    if (::unlink(cand.path.c_str()) != 0) continue;
    core::log_debug(kLog, "cache evicted " + cand.path.string());
    const auto size = static_cast<std::uint64_t>(cand.st.st_size);
    total = total > size ? total - size : 0;
  }
}

core::Result<DownloadCacheClearStats, CloudError> download_cache_clear(DownloadCache& c) {
  if (download_cache_inventory_pending(c)) return core::err(inventory_pending_error());
  auto guard = download_cache_begin_exclusive(c, kMaintenanceWait);
  if (!guard) return core::err(std::move(guard).error());
  if (download_cache_inventory_pending(c)) return core::err(inventory_pending_error());

  std::shared_lock root_lock(c.root_mutex_);
  const CloudError bad_root = CloudError::io(std::make_error_code(std::errc::invalid_argument),
                                             "download cache root must be an absolute, real directory");
  if (!c.root_.is_absolute()) return core::err(bad_root);
  const Entry root = look_at(c.root_);
  if (root.error != 0) return core::err(CloudError::io_errno(root.error));
  if (root.type == Entry::Type::Missing) return DownloadCacheClearStats{};
  if (root.type != Entry::Type::RealFolder) return core::err(bad_root);
  if (DIR* d = ::opendir(c.root_.c_str()); d != nullptr) {
    ::closedir(d);
  } else {
    return core::err(CloudError::io_errno(errno));
  }

  std::set<fs::path> kept;
  {
    std::shared_lock set_lock(c.protected_mutex_);
    kept = c.protected_;
  }
  DownloadCacheWalk walk = download_cache_walk(c.root_);
  DownloadCacheClearStats stats;
  for (const fs::path& f : walk.files) {
    if (kept.count(f) != 0) {
      stats.skipped_protected = add_saturating(stats.skipped_protected, 1);
      continue;
    }
    const Entry e = look_at(f);
    if (e.error != 0 || e.type == Entry::Type::Missing) return core::err(CloudError::io_errno(e.error != 0 ? e.error : ENOENT));
    if (::unlink(f.c_str()) != 0) return core::err(CloudError::io_errno(errno));
    stats.removed_files = add_saturating(stats.removed_files, 1);
    stats.removed_bytes = add_saturating(stats.removed_bytes, static_cast<std::uint64_t>(e.st.st_size));
  }
  auto depth = [](const fs::path& p) { return std::distance(p.begin(), p.end()); };
  std::stable_sort(walk.folders.begin(), walk.folders.end(),
                   [&](const fs::path& a, const fs::path& b) { return depth(a) > depth(b); });
  for (const fs::path& dir : walk.folders) {
    if (::rmdir(dir.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST && errno != ENOENT) {
      return core::err(CloudError::io_errno(errno));
    }
  }
  return stats;
}

}  // namespace velmora::cloud
