// Listing the twelve caches: the preview worker's frame cache by a claimed request, the three
// picture caches on the UI thread, and the disk caches by walking their folders here.

#include <algorithm>

#include "registry_texts.hpp"
#include "ui_cache_request.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings/messages.hpp"

namespace velmora::settings {

namespace {

CacheInventoryRow row_for(CacheId id) {
  const CacheKindInfo& kind = cache_kind(id);
  CacheInventoryRow row;
  row.cache_id = id;
  row.label = std::string(kind.label);
  row.on_disk = kind.on_disk;
  row.tier = kind.tier;
  return row;
}

CacheInventoryRow memory_row(CacheId id, const CacheCounts& counts) {
  CacheInventoryRow row = row_for(id);
  row.bytes = counts.bytes;
  row.entries = counts.entries;
  return row;
}

Result<CacheCounts, std::string> frame_cache_stats(const CacheRegistry& registry, const core::CancelToken& cancel) {
  auto stats = registry.preview->frame_cache_stats(cancel);
  if (!stats) return core::err(registry_error_with_detail(texts::kPreviewCacheUnavailable, stats.error()));
  return CacheCounts{stats->bytes, stats->entries, 0};
}

}  // namespace

Result<CacheInventoryRow, std::string> cache_registry_measure_disk_cache(const StorageLayout& layout, CacheId id,
                                                                         const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kCancelledMeasuring));
  auto dir = layout_cache_disk_dir(layout, id);
  if (!dir) return core::err(dir.error());
  auto usage = measure_cache_tree(*dir, cancel);
  if (!usage) return core::err(registry_error_with_detail(texts::kMeasureFailed, usage.error().display()));
  CacheInventoryRow row = row_for(id);
  row.path = *dir;
  row.bytes = usage->bytes;
  row.files = usage->entries;
  return row;
}

Result<CacheInventoryRow, std::string> cache_registry_read_cache(const CacheRegistry& registry, const StorageLayout& layout,
                                                                 CacheId id, const core::CancelToken& cancel) {
  if (cache_kind(id).on_disk) return cache_registry_measure_disk_cache(layout, id, cancel);
  if (auto r = check_memory_cache_kind(layout, id); !r) return core::err(r.error());
  if (id == CacheId::PreviewFrames) {
    if (auto c = cache_cancel_check(cancel, texts::kCancelledReadingPreview); !c) return core::err(c.error());
    auto stats = frame_cache_stats(registry, cancel);
    if (!stats) return core::err(stats.error());
    if (auto c = cache_cancel_check(cancel, texts::kCancelledReadingPreview); !c) return core::err(c.error());
    return memory_row(id, *stats);
  }
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeReadingUi); !c) return core::err(c.error());
  auto counts = detail::ui_read_one(registry, detail::picture_cache_of(id), cancel);
  if (!counts) return core::err(counts.error());
  return memory_row(id, *counts);
}

Result<std::vector<CacheInventoryRow>, std::string> cache_registry_list_caches(const CacheRegistry& registry,
                                                                              const core::CancelToken& cancel) {
  auto gate = cache_operation_gate_acquire(*registry.gate, cancel, std::chrono::seconds(10), std::chrono::milliseconds(25));
  if (!gate) return core::err(gate.error());
  auto read = storage_layout_read(*registry.layout);
  const StorageLayout& layout = read.layout;
  if (auto r = check_download_cache_root(layout, registry.download_cache->root_snapshot()); !r) return core::err(r.error());
  if (auto c = cache_cancel_check(cancel, texts::kCancelledListing); !c) return core::err(c.error());
  auto frames = frame_cache_stats(registry, cancel);
  if (!frames) return core::err(frames.error());
  if (auto c = cache_cancel_check(cancel, texts::kCancelledListing); !c) return core::err(c.error());
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeReadingUi); !c) return core::err(c.error());
  auto ui = detail::ui_read_all(registry, cancel);
  if (!ui) return core::err(ui.error());

  std::vector<CacheInventoryRow> memory{
      memory_row(CacheId::PreviewFrames, *frames),
      memory_row(CacheId::LibraryThumbnails, ui->thumbnails),
      memory_row(CacheId::TimelineFilmstrips, ui->filmstrips),
      memory_row(CacheId::TimelineWaveforms, ui->waveforms),
  };
  std::vector<CacheInventoryRow> disk;
  for (const CacheKindInfo& kind : kCacheKinds) {
    if (!kind.on_disk) continue;
    auto row = cache_registry_measure_disk_cache(layout, kind.id, cancel);
    if (!row) return core::err(row.error());
    disk.push_back(std::move(*row));
  }

  std::vector<CacheInventoryRow> rows;
  std::size_t next_disk = 0;
  for (const CacheKindInfo& kind : kCacheKinds) {
    if (auto c = cache_cancel_check(cancel, texts::kCancelledListing); !c) return core::err(c.error());
    if (!kind.on_disk) {
      auto it = std::find_if(memory.begin(), memory.end(), [&](const CacheInventoryRow& r) { return r.cache_id == kind.id; });
      if (it == memory.end()) return core::err(std::string(texts::kMissingMemoryStats));
      rows.push_back(*it);
      continue;
    }
    if (next_disk >= disk.size()) return core::err(std::string(texts::kMissingDiskStats));
    rows.push_back(disk[next_disk++]);
  }
  if (next_disk != disk.size()) return core::err(std::string(texts::kUnexpectedDiskStats));
  return rows;
}

}  // namespace velmora::settings
