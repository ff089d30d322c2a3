// Clearing the download cache without deleting a file that a project still uses: the preview
// worker is parked, every project's media is inventoried and protected, and only then does the
// download cache delete the rest. Until that has all succeeded, the cache stays blocked for
// maintenance.

#include "registry_texts.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings/messages.hpp"

namespace velmora::settings {

namespace {

Result<CacheCounts, std::string> clear_with_lease(const CacheRegistry& registry, const StorageLayout& layout,
                                                  ProjectMaintenanceLease& lease, const core::CancelToken& cancel) {
  CloudDownloadCache& cache = *registry.download_cache;
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeDownloadInventory); !c) return core::err(c.error());
  ProtectedMediaInventory saved = registry.saved_projects->inventory(registry.projects_root, layout);
  if (auto c = cache_cancel_check(cancel, texts::kCancelledDuringDownloadInventory); !c) return core::err(c.error());
  ProtectedMediaInventory open = lease.inventory(layout);
  cache.set_inventory_pending();
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeProtectingDownloads); !c) return core::err(c.error());
  if (!saved_inventory_complete(saved)) {
    return core::err(std::string(texts::kSavedDownloadInventoryIncomplete));
  }
  if (!open_project_inventory_complete(open)) {
    return core::err(std::string(texts::kCurrentDownloadInventoryIncomplete));
  }
  auto saved_set = saved.files.find(CacheId::Download);
  if (saved_set == saved.files.end()) {
    return core::err(std::string(texts::kSavedDownloadInventoryOmitsCache));
  }
  auto open_set = open.files.find(CacheId::Download);
  if (open_set == open.files.end()) {
    return core::err(std::string(texts::kCurrentDownloadInventoryOmitsCache));
  }
  if (auto r = protect_project_downloads(cache, saved_set->second, cancel); !r) return core::err(r.error());
  if (auto r = protect_project_downloads(cache, open_set->second, cancel); !r) return core::err(r.error());
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeClearingDownloads); !c) return core::err(c.error());
  cache.clear_inventory_pending();
  if (cancel.is_cancelled()) {
    cache.set_inventory_pending();
    return core::err(std::string(texts::kCancelledBeforeClearingDownloads));
  }
  auto removed = cache.clear_unprotected();
  if (!removed) return core::err(registry_error_with_detail(texts::kDownloadClearFailed, removed.error()));
  return CacheCounts{removed->bytes, 0, removed->files};
}

}  // namespace

Result<void, std::string> protect_project_downloads(CloudDownloadCache& cache, const std::set<fs::path>& paths,
                                                    const core::CancelToken& cancel) {
  for (const fs::path& p : paths) {
    if (auto c = cache_cancel_check(cancel, texts::kCancelledProtectingDownloads); !c) return c;
    if (auto r = cache.protect_path(p); !r) {
      return core::err(registry_error_with_detail(texts::kDownloadProtectFailed, r.error()));
    }
  }
  return {};
}

Result<CacheCounts, std::string> cache_registry_clear_download_cache(const CacheRegistry& registry,
                                                                     const StorageLayout& layout,
                                                                     const core::CancelToken& cancel) {
  registry.download_cache->set_inventory_pending();
  auto lease = registry.preview->project_maintenance(cancel);
  if (!lease) {
    return core::err(
        registry_error_with_detail(texts::kDownloadClearNoMaintenance, lease.error()));
  }
  auto result = clear_with_lease(registry, layout, **lease, cancel);
  (*lease)->release(false);  // no file a project uses was touched
  return result;
}

}  // namespace velmora::settings
