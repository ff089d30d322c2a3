// Clearing one cache: the preview worker empties its frame cache, the UI thread one of its
// picture caches, the registry a disk cache's folder (kept, or made again), and the download
// cache goes through its own protective protocol.

#include "path_rules.hpp"
#include "registry_texts.hpp"
#include "ui_cache_request.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings/messages.hpp"

namespace velmora::settings {

namespace {

using K = StorageError::Kind;

Result<void, StorageError> require_real_dir(const fs::path& dir, const char* step) {
  auto st = storage_inspect_optional(dir, step);
  if (!st) return core::err(st.error());
  if (!st->has_value()) return core::err(StorageError::io_error(step, std::make_error_code(std::errc::no_such_file_or_directory)));
  if (detail::is_link(**st)) return core::err(StorageError::of(K::RootIsSymlink));
  if (!detail::is_real_dir(**st)) return core::err(StorageError::of(K::RootNotDirectory));
  return {};
}

Result<CacheCounts, StorageError> clear_folder(const fs::path& folder, const core::CancelToken& cancel) {
  auto dir = storage_normalize_path(folder, texts::kStepClearRoot, false);
  if (!dir) return core::err(dir.error());
  if (cancel.is_cancelled()) return core::err(StorageError::of(K::Cancelled));
  auto st = storage_inspect_optional(*dir, texts::kStepInspectClearRoot);
  if (!st) return core::err(st.error());
  std::error_code ec;
  if (!st->has_value()) {
    fs::create_directories(*dir, ec);
    if (ec) return core::err(StorageError::io_error(texts::kStepCreateRoot, ec));
    if (auto r = require_real_dir(*dir, texts::kStepInspectCreatedRoot); !r) return core::err(r.error());
    return CacheCounts{};
  }
  if (detail::is_link(**st)) return core::err(StorageError::of(K::RootIsSymlink));
  if (!detail::is_real_dir(**st)) return core::err(StorageError::of(K::RootNotDirectory));
  auto removed = clear_cache_tree_contents(*dir, cancel);
  if (!removed) return core::err(removed.error());
  fs::create_directories(*dir, ec);
  if (ec) return core::err(StorageError::io_error(texts::kStepRecreateRoot, ec));
  if (auto r = require_real_dir(*dir, texts::kStepInspectRecreatedRoot); !r) return core::err(r.error());
  return CacheCounts{removed->bytes, 0, removed->entries};
}

}  // namespace

Result<void, std::string> cache_clear_policy(CacheId id) {
  if (cache_kind(id).tier == CacheTier::UserData) {
    return core::err(std::string(texts::kUserDataNotClearable));
  }
  if (id == CacheId::Luts || id == CacheId::Lottie || id == CacheId::Templates) {
    return core::err(std::string(texts::kClearBlockedByProjects));
  }
  return {};
}

bool cache_can_be_cleared(CacheId id) { return cache_clear_policy(id).has_value(); }

Result<CacheCounts, std::string> cache_registry_clear_memory_cache(const CacheRegistry& registry, CacheId id,
                                                                   const core::CancelToken& cancel) {
  switch (id) {
    case CacheId::PreviewFrames: {
      if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeClearingPreview); !c) return core::err(c.error());
      auto removed = registry.preview->frame_cache_clear(cancel);
      if (!removed) return core::err(registry_error_with_detail(texts::kPreviewClearFailed, removed.error()));
      return CacheCounts{removed->bytes, removed->entries, 0};
    }
    case CacheId::LibraryThumbnails:
    case CacheId::TimelineFilmstrips:
    case CacheId::TimelineWaveforms: {
      if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeReadingUi); !c) return core::err(c.error());
      auto removed = detail::ui_clear_one(registry, detail::picture_cache_of(id), cancel);
      if (!removed) return core::err(removed.error());
      return CacheCounts{removed->bytes, removed->entries, 0};
    }
    default: return core::err(std::string(texts::kDiskCacheClassifiedAsMemory));
  }
}

Result<CacheCounts, std::string> cache_registry_clear_disk_cache(const StorageLayout& layout, CacheId id,
                                                                 const core::CancelToken& cancel) {
  if (!cache_kind(id).on_disk) return core::err(std::string(texts::kMemoryCacheNotDiskClearable));
  if (cache_kind(id).tier == CacheTier::UserData) {
    return core::err(std::string(texts::kUserDataNotClearable));
  }
  auto dir = layout_cache_disk_dir(layout, id);
  if (!dir) return core::err(dir.error());
  auto cleared = clear_folder(*dir, cancel);
  if (!cleared) return core::err(registry_error_with_detail(texts::kDiskClearFailed, cleared.error().display()));
  return *cleared;
}

Result<CacheClearReport, std::string> cache_registry_clear_cache(const CacheRegistry& registry, CacheId id,
                                                                 const core::CancelToken& cancel) {
  auto gate = cache_operation_gate_acquire(*registry.gate, cancel, std::chrono::seconds(10), std::chrono::milliseconds(25));
  if (!gate) return core::err(gate.error());
  auto read = storage_layout_read(*registry.layout);
  const StorageLayout& layout = read.layout;
  if (auto r = storage_layout_validate(layout); !r) {
    return core::err(registry_error_with_detail(texts::kLayoutInvalid, r.error().display()));
  }
  if (auto r = check_download_cache_root(layout, registry.download_cache->root_snapshot()); !r) return core::err(r.error());
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeClearing); !c) return core::err(c.error());
  if (auto p = cache_clear_policy(id); !p) return core::err(p.error());

  Result<CacheCounts, std::string> removed = CacheCounts{};
  if (id == CacheId::Download) {
    removed = cache_registry_clear_download_cache(registry, layout, cancel);
  } else if (cache_kind(id).on_disk) {
    removed = cache_registry_clear_disk_cache(layout, id, cancel);
  } else if (auto k = check_memory_cache_kind(layout, id); !k) {
    return core::err(k.error());
  } else {
    removed = cache_registry_clear_memory_cache(registry, id, cancel);
  }
  if (!removed) return core::err(removed.error());

  CacheClearReport report;
  report.cache_id = id;
  report.removed_bytes = removed->bytes;
  report.removed_entries = removed->entries;
  report.removed_files = removed->files;
  if (!cancel.is_cancelled()) {
    auto row = cache_registry_read_cache(registry, layout, id, cancel);
    if (row) {
      report.cache = std::move(*row);
    } else {
      core::log_debug("velmora_desktop::cache_registry", texts::kClearedWithoutSnapshot,
                      {{"cache", cache_id_as_str(id)}, {"error", row.error()}});
    }
  }
  return report;
}

std::string cache_clear_confirmation_text(const CacheRegistry& registry, CacheId id) {
  const std::string_view label = cache_kind(id).label;
  if (id == CacheId::Luts || id == CacheId::Lottie || id == CacheId::Templates) {
    return core::fill(texts::kConfirmClearBlocked, {label});
  }
  if (id == CacheId::Download) {
    return core::fill(texts::kConfirmClearDownloads, {label, registry.download_cache->root_snapshot().string()});
  }
  auto dir = storage_layout_shared_cache_dir(*registry.layout, id);
  return core::fill(texts::kConfirmClear, {label, dir ? dir->string() : std::string(texts::kConfirmInMemoryOnly)});
}

}  // namespace velmora::settings
