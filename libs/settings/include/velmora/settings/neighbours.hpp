#pragma once
// What the cache registry needs of the parts of the program that own caches or projects, one
// interface per owner, named after it: the preview worker (PreviewWorkerCaches, with its
// ProjectMaintenanceLease), the UI thread (UiThreadCaches, a core::UiPoster that also holds the
// picture caches), the cloud client (CloudDownloadCache) and the drafts store
// (DraftsStoreInventory). The program wires the real ones, tests use doubles.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "velmora/core/cancel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/settings/cache_kinds.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/settings/storage_ops.hpp"

namespace velmora::settings {

// bytes, entries (memory caches), files (disk caches).
struct CacheCounts {
  std::uint64_t bytes = 0;
  std::uint64_t entries = 0;
  std::uint64_t files = 0;
  bool operator==(const CacheCounts&) const = default;
};

// The media files inside the project-media caches (download, LUTs, Lottie, templates) that
// projects use, with what tells whether the inventory is complete.
struct ProtectedMediaInventory {
  std::map<CacheId, std::set<fs::path>> files;
  std::uint64_t entries = 0;         // saved projects: items listed in the projects root
  std::uint64_t loaded = 0;          // saved projects: project files read
  std::uint64_t skipped = 0;         // saved projects: folders or files not read
  std::uint64_t rejected_media = 0;  // media references not accepted
  std::uint64_t collected = 0;       // open project: paths collected
  bool path_limit_reached = false;   // 100 000 media paths
  bool roots_resolved = false;       // the four cache folders were resolved
  bool draft_limit = false;          // saved projects: more than 10 000 items
  bool byte_limit = false;           // saved projects: more than 256 MiB of project files
};
bool saved_inventory_complete(const ProtectedMediaInventory& inventory);
bool open_project_inventory_complete(const ProtectedMediaInventory& inventory);

// The saved projects' inventory (protected_media_of_drafts of the drafts store).
class DraftsStoreInventory {
 public:
  virtual ~DraftsStoreInventory() = default;
  virtual ProtectedMediaInventory inventory(const fs::path& projects_root, const StorageLayout& layout) = 0;
};

// A granted maintenance lease: the preview worker is parked until release() or destruction.
class ProjectMaintenanceLease {
 public:
  virtual ~ProjectMaintenanceLease() = default;
  // protected_media_of_project over the worker's project copy.
  virtual ProtectedMediaInventory inventory(const StorageLayout& layout) = 0;
  // Lets the worker go on; `media_changed` asks it to refresh its media.
  virtual void release(bool media_changed) = 0;
};

struct FrameCacheCounts {
  std::uint64_t entries = 0;
  std::uint64_t bytes = 0;
};

// Claimed requests to the preview worker; each fails with the request's outcome text.
class PreviewWorkerCaches {
 public:
  virtual ~PreviewWorkerCaches() = default;
  virtual Result<FrameCacheCounts, std::string> frame_cache_stats(const core::CancelToken& cancel) = 0;
  virtual Result<FrameCacheCounts, std::string> frame_cache_clear(const core::CancelToken& cancel) = 0;
  virtual Result<std::unique_ptr<ProjectMaintenanceLease>, std::string> project_maintenance(const core::CancelToken& cancel) = 0;
};

enum class UiPictureCache : std::uint8_t { LibraryThumbnails, TimelineFilmstrips, TimelineWaveforms };

// The UI thread: its poster (post() queues a task to run once on the UI thread, or gives the
// toolkit's error text when the event loop is not set up yet or has ended) and the three picture
// caches kept there.
class UiThreadCaches : public core::UiPoster {
 public:
  // On the UI thread: whether the main window still exists.
  virtual bool window_alive() = 0;
  // On the UI thread: bytes and entries held; clear empties the cache and gives what it held.
  virtual CacheCounts usage(UiPictureCache cache) = 0;
  virtual CacheCounts clear(UiPictureCache cache) = 0;
};

// The cloud client's download cache, as far as the registry switches, protects and clears it.
class CloudDownloadCache {
 public:
  virtual ~CloudDownloadCache() = default;
  virtual fs::path root_snapshot() const = 0;
  virtual bool inventory_pending() const = 0;
  virtual void set_inventory_pending() = 0;
  virtual void clear_inventory_pending() = 0;
  virtual Result<void, std::string> protect_path(const fs::path& path) = 0;

  // The exclusive maintenance phase; it ends when the guard is destroyed.
  class ExclusiveGuard {
   public:
    virtual ~ExclusiveGuard() = default;
  };
  virtual Result<std::unique_ptr<ExclusiveGuard>, std::string> begin_exclusive(std::chrono::nanoseconds limit) = 0;

  struct Removed {
    std::uint64_t bytes = 0;
    std::uint64_t files = 0;
  };
  virtual Result<Removed, std::string> clear_unprotected() = 0;

  // Runs `body` holding the root's write lock and then the protected set's write lock; `body`
  // may replace both, and both change together.
  virtual void with_root_and_protected_set(const std::function<void(fs::path& root, std::set<fs::path>& protected_paths)>& body) = 0;
};

}  // namespace velmora::settings
