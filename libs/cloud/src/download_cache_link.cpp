#include "velmora/cloud/download_cache_link.hpp"

namespace velmora::cloud {

namespace {

class Guard final : public settings::CloudDownloadCache::ExclusiveGuard {
 public:
  explicit Guard(MaintenanceGuard g) : guard_(std::move(g)) {}

 private:
  MaintenanceGuard guard_;
};

}  // namespace

fs::path DownloadCacheRegistryLink::root_snapshot() const { return download_cache_root_snapshot(*cache_); }
bool DownloadCacheRegistryLink::inventory_pending() const { return download_cache_inventory_pending(*cache_); }
void DownloadCacheRegistryLink::set_inventory_pending() { download_cache_mark_inventory_pending(*cache_); }
void DownloadCacheRegistryLink::clear_inventory_pending() { download_cache_mark_inventory_complete(*cache_); }

core::Result<void, std::string> DownloadCacheRegistryLink::protect_path(const fs::path& path) {
  if (auto r = download_cache_protect_path(*cache_, path); !r) return core::err(cloud_error_fmt(r.error()));
  return {};
}

core::Result<std::unique_ptr<settings::CloudDownloadCache::ExclusiveGuard>, std::string> DownloadCacheRegistryLink::begin_exclusive(
    std::chrono::nanoseconds limit) {
  auto g = download_cache_begin_exclusive(*cache_, limit);
  if (!g) return core::err(cloud_error_fmt(g.error()));
  return std::unique_ptr<ExclusiveGuard>(std::make_unique<Guard>(std::move(*g)));
}

core::Result<settings::CloudDownloadCache::Removed, std::string> DownloadCacheRegistryLink::clear_unprotected() {
  auto stats = download_cache_clear(*cache_);
  if (!stats) return core::err(cloud_error_fmt(stats.error()));
  return Removed{stats->removed_bytes, stats->removed_files};
}

void DownloadCacheRegistryLink::with_root_and_protected_set(
    const std::function<void(fs::path& root, std::set<fs::path>& protected_paths)>& body) {
  DownloadCacheWriteGuard guard = download_cache_lock_for_write(*cache_);
  body(guard.root, guard.protected_set);
}

}  // namespace velmora::cloud
