#pragma once
// Test doubles of the registry's neighbours and a registry over a temporary data folder.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "test_support.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings::testing {

class FakeLease : public ProjectMaintenanceLease {
 public:
  FakeLease(ProtectedMediaInventory inv, std::vector<bool>* releases) : inv_(std::move(inv)), releases_(releases) {}
  ProtectedMediaInventory inventory(const StorageLayout&) override { return inv_; }
  void release(bool media_changed) override {
    if (!released_) releases_->push_back(media_changed);
    released_ = true;
  }

 private:
  ProtectedMediaInventory inv_;
  std::vector<bool>* releases_;
  bool released_ = false;
};

// A complete inventory with empty sets for the four project-media caches.
ProtectedMediaInventory complete_inventory();

class FakePreview : public PreviewWorkerCaches {
 public:
  FrameCacheCounts frames{3, 3000};
  std::optional<std::string> failure;        // every request fails with this text
  std::optional<std::string> lease_failure;  // maintenance fails with this text
  ProtectedMediaInventory open_project = complete_inventory();
  std::vector<bool> releases;  // media_changed of each release

  Result<FrameCacheCounts, std::string> frame_cache_stats(const core::CancelToken&) override {
    if (failure) return core::err(*failure);
    return frames;
  }
  Result<FrameCacheCounts, std::string> frame_cache_clear(const core::CancelToken&) override {
    if (failure) return core::err(*failure);
    auto held = frames;
    frames = {};
    return held;
  }
  Result<std::unique_ptr<ProjectMaintenanceLease>, std::string> project_maintenance(const core::CancelToken&) override {
    if (lease_failure) return core::err(*lease_failure);
    return std::unique_ptr<ProjectMaintenanceLease>(std::make_unique<FakeLease>(open_project, &releases));
  }
};

// A UI thread with an event loop of its own.
class FakeUi : public UiThreadCaches {
 public:
  FakeUi();
  ~FakeUi() override;
  std::thread::id thread_id() const { return thread_.get_id(); }
  void end_loop();
  Result<void, std::string> post(std::function<void()> task) override;
  bool window_alive() override { return window; }
  CacheCounts usage(UiPictureCache c) override;
  CacheCounts clear(UiPictureCache c) override;

  std::atomic<bool> window{true};
  std::atomic<int> delay_ms{0};   // each task waits this long before it runs
  std::atomic<int> work_done{0};  // usage and clear calls
  std::function<void()> on_clear;  // runs inside clear(), on the UI thread
  std::map<UiPictureCache, CacheCounts> counts{{UiPictureCache::LibraryThumbnails, {100, 1, 0}},
                                               {UiPictureCache::TimelineFilmstrips, {200, 2, 0}},
                                               {UiPictureCache::TimelineWaveforms, {300, 3, 0}}};

 private:
  void loop();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
  bool ended_ = false;
  std::thread thread_;
};

class FakeDownloadCache : public CloudDownloadCache {
 public:
  explicit FakeDownloadCache(fs::path root) : root_(std::move(root)) {}
  fs::path root_snapshot() const override;
  bool inventory_pending() const override { return pending_; }
  void set_inventory_pending() override { pending_ = true; }
  void clear_inventory_pending() override { pending_ = false; }
  Result<void, std::string> protect_path(const fs::path& path) override;
  Result<std::unique_ptr<ExclusiveGuard>, std::string> begin_exclusive(std::chrono::nanoseconds limit) override;
  Result<Removed, std::string> clear_unprotected() override;
  void with_root_and_protected_set(const std::function<void(fs::path&, std::set<fs::path>&)>& body) override;

  std::set<fs::path> protected_paths() const;
  bool downloads_busy = false;       // begin_exclusive times out
  std::function<void()> on_protect;  // runs after each protected path

 private:
  mutable std::mutex mutex_;
  fs::path root_;
  std::set<fs::path> protected_;
  std::atomic<bool> pending_{false};
};

class FakeSavedProjects : public DraftsStoreInventory {
 public:
  ProtectedMediaInventory result = complete_inventory();
  std::function<void()> on_inventory;  // runs while the saved projects are "scanned"
  ProtectedMediaInventory inventory(const fs::path&, const StorageLayout&) override {
    if (on_inventory) on_inventory();
    return result;
  }
};

// A registry over <tmp>/data with every neighbour faked; the settings file is <tmp>/config.toml.
struct RegistryFixture {
  test_support::TempDir tmp;
  fs::path data = tmp / "data";
  fs::path settings_path = tmp / "config.toml";
  std::shared_ptr<FakePreview> preview = std::make_shared<FakePreview>();
  std::shared_ptr<FakeUi> ui = std::make_shared<FakeUi>();
  std::shared_ptr<FakeDownloadCache> downloads = std::make_shared<FakeDownloadCache>(data / "download-cache");
  std::shared_ptr<FakeSavedProjects> saved = std::make_shared<FakeSavedProjects>();
  std::shared_ptr<SharedStorageLayout> layout;
  CacheRegistry registry;

  RegistryFixture();
};

}  // namespace velmora::settings::testing
