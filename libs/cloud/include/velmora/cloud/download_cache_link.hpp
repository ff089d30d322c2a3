#pragma once
// The download cache as the settings' cache registry sees it (switching its root, protecting
// project media, clearing it): the registry's interface over the one DownloadCache of the run.

#include <memory>

#include "velmora/cloud/download_cache.hpp"
#include "velmora/settings/neighbours.hpp"

namespace velmora::cloud {

class DownloadCacheRegistryLink final : public settings::CloudDownloadCache {
 public:
  explicit DownloadCacheRegistryLink(std::shared_ptr<cloud::DownloadCache> cache) : cache_(std::move(cache)) {}

  fs::path root_snapshot() const override;
  bool inventory_pending() const override;
  void set_inventory_pending() override;
  void clear_inventory_pending() override;
  core::Result<void, std::string> protect_path(const fs::path& path) override;
  core::Result<std::unique_ptr<ExclusiveGuard>, std::string> begin_exclusive(std::chrono::nanoseconds limit) override;
  core::Result<Removed, std::string> clear_unprotected() override;
  void with_root_and_protected_set(
      const std::function<void(fs::path& root, std::set<fs::path>& protected_paths)>& body) override;

 private:
  std::shared_ptr<cloud::DownloadCache> cache_;
};

}  // namespace velmora::cloud
