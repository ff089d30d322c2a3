// The media inventories of cache maintenance.

#include "velmora/session/protected_media.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "draft_scan.hpp"
#include "path_inside.hpp"

namespace velmora::session {

namespace {

namespace fs = std::filesystem;
using settings::CacheId;

constexpr std::array<CacheId, 4> kProjectMediaCaches{CacheId::Download, CacheId::Luts, CacheId::Lottie, CacheId::Templates};

struct Roots {
  std::array<fs::path, 4> folders;
};

std::optional<Roots> cache_roots(const settings::StorageLayout& layout) {
  Roots roots;
  for (std::size_t i = 0; i < kProjectMediaCaches.size(); ++i) {
    auto folder = settings::storage_layout_cache_dir(layout, kProjectMediaCaches[i]);
    if (!folder) return std::nullopt;
    roots.folders[i] = std::move(*folder);
  }
  return roots;
}

settings::ProtectedMediaInventory empty_inventory(bool roots_resolved) {
  settings::ProtectedMediaInventory inventory;
  inventory.roots_resolved = roots_resolved;
  if (roots_resolved) {
    for (CacheId id : kProjectMediaCaches) inventory.files[id];
  }
  return inventory;
}

// Files `path` under the cache that holds it; false once the path limit is reached.
bool offer(settings::ProtectedMediaInventory& inventory, const Roots& roots, const fs::path& path) {
  if (inventory.collected >= kInventoryMaxPaths) {
    inventory.path_limit_reached = true;
    return false;
  }
  ++inventory.collected;
  for (std::size_t i = 0; i < kProjectMediaCaches.size(); ++i) {
    if (detail::strictly_inside(roots.folders[i], path)) {
      inventory.files[kProjectMediaCaches[i]].insert(path);
      break;
    }
  }
  return true;
}

bool collect(const models::Project& project, const Roots& roots, settings::ProtectedMediaInventory& inventory) {
  std::vector<const models::MediaSource*> pool;
  for (const auto& [id, media] : models::project_media_iter(project)) pool.push_back(&media);
  std::stable_sort(pool.begin(), pool.end(), [](const auto* a, const auto* b) {
    return a->path != b->path ? a->path < b->path : a->id < b->id;
  });
  for (const auto* media : pool) {
    if (!offer(inventory, roots, media->path)) return false;
  }
  for (const models::TrackId track_id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, track_id);
    if (track == nullptr) continue;
    for (const models::Clip* clip : models::track_clips_sorted(*track)) {
      if (clip->lut && !offer(inventory, roots, fs::path(clip->lut->path))) return false;
      const models::Generator* generated = clip->content.generator();
      const auto* lottie = generated != nullptr ? generated->as<models::Generator::Lottie>() : nullptr;
      if (lottie != nullptr && !offer(inventory, roots, fs::path(lottie->path))) return false;
    }
  }
  return true;
}

}  // namespace

settings::ProtectedMediaInventory protected_media_of_project(const models::Project& project,
                                                             const settings::StorageLayout& layout) {
  const auto roots = cache_roots(layout);
  settings::ProtectedMediaInventory inventory = empty_inventory(roots.has_value());
  if (roots) (void)collect(project, *roots, inventory);
  return inventory;
}

settings::ProtectedMediaInventory protected_media_of_drafts(const fs::path& drafts_root,
                                                            const settings::StorageLayout& layout) {
  const auto roots = cache_roots(layout);
  settings::ProtectedMediaInventory inventory = empty_inventory(roots.has_value());
  if (!roots) return inventory;
  const detail::DraftScan scan = detail::scan_drafts(drafts_root, [&](const models::Project& project) {
    return collect(project, *roots, inventory);
  });
  inventory.entries = scan.entries;
  inventory.loaded = scan.loaded;
  inventory.skipped = scan.skipped;
  inventory.draft_limit = scan.draft_limit;
  inventory.byte_limit = scan.byte_limit;
  return inventory;
}

}  // namespace velmora::session
