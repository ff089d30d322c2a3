// Moving one disk cache: refusals before anything is touched, the candidate layout and the
// updated settings, the commit, then releasing the preview worker and re-reading the cache.

#include "path_rules.hpp"
#include "registry_texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings/messages.hpp"

namespace velmora::settings {

Result<void, std::string> cache_relocation_policy(std::uint8_t cache_number) {
  auto id = cache_id_from_number(cache_number);
  if (!id) return core::err(std::string(texts::kUnknownCacheNotRelocatable));
  const CacheKindInfo& kind = cache_kind(*id);
  if (!kind.on_disk) return core::err(std::string(texts::kMemoryCacheNotRelocatable));
  if (kind.tier == CacheTier::UserData) return core::err(std::string(texts::kUserDataNotRelocatable));
  if (cache_number <= 3) return core::err(std::string(texts::kTargetNotRelocatable));
  return {};
}

Result<void, std::string> check_relocation_overlap(const fs::path& source, const fs::path& destination) {
  if (storage_paths_overlap(source, destination)) {
    return core::err(std::string(texts::kRelocationOverlap));
  }
  return {};
}

Result<void, std::string> check_relocation_destination(const fs::path& destination) {
  auto st = detail::lstat_path(destination);
  if (!st) {
    if (st.error() == std::errc::no_such_file_or_directory) return {};
    return core::err(std::string(texts::kRelocationDestinationUninspectable));
  }
  if (detail::is_link(*st)) return core::err(std::string(texts::kRelocationDestinationIsLink));
  return core::err(std::string(texts::kRelocationDestinationExists));
}

Result<void, std::string> settings_set_cache_path(Settings& settings, CacheId id, const fs::path& folder) {
  if (auto p = cache_relocation_policy(cache_number(id)); !p) return p;
  auto* field = storage_path_field(settings.storage.paths, id);
  if (field == nullptr) return core::err(std::string(texts::kTargetHasNoSettingsField));
  *field = folder;
  return {};
}

Result<void, std::string> persist_storage_settings(const fs::path& settings_path, const Settings& settings) {
  return save_settings(settings_path, settings);
}

Result<CacheRelocationReport, std::string> cache_registry_relocate_cache(const CacheRegistry& registry, CacheId id,
                                                                         const fs::path& destination,
                                                                         const fs::path& settings_path,
                                                                         const core::CancelToken& cancel, core::FileOps& ops) {
  auto gate = cache_operation_gate_acquire(*registry.gate, cancel, std::chrono::seconds(10), std::chrono::milliseconds(25));
  if (!gate) return core::err(gate.error());
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeRelocating); !c) return core::err(c.error());
  if (auto p = cache_relocation_policy(cache_number(id)); !p) return core::err(p.error());

  auto snapshot = storage_layout_snapshot(*registry.layout);
  if (auto r = check_download_cache_root(snapshot.layout, registry.download_cache->root_snapshot()); !r) {
    return core::err(r.error());
  }
  auto source = layout_cache_disk_dir(snapshot.layout, id);
  if (!source) return core::err(source.error());
  StorageLayout candidate = snapshot.layout;
  if (auto r = storage_layout_set_override(candidate, id, destination); !r) {
    return core::err(registry_error_with_detail(texts::kRelocationDestinationUnsafe, r.error().display()));
  }
  if (auto r = storage_layout_validate(candidate); !r) {
    return core::err(registry_error_with_detail(texts::kRelocationLayoutInvalid, r.error().display()));
  }
  auto target = layout_cache_disk_dir(candidate, id);
  if (!target) return core::err(target.error());
  if (auto r = check_relocation_overlap(*source, *target); !r) return core::err(r.error());
  if (auto r = check_relocation_destination(*target); !r) return core::err(r.error());
  auto settings = load_settings(settings_path);
  if (!settings) return core::err(std::string(texts::kRelocationSettingsUnreadable));
  if (auto r = settings_set_cache_path(*settings, id, *target); !r) return core::err(r.error());
  if (auto c = cache_cancel_check(cancel, texts::kCancelledBeforeRelocating); !c) return core::err(c.error());

  std::unique_ptr<ProjectMaintenanceLease> lease;
  std::optional<RelocationOutcome> outcome;
  RelocationRequest request;
  request.cache_id = id;
  request.expected_source = *source;
  request.expected_destination = *target;
  request.lease_slot = &lease;
  request.registry = &registry;
  request.cancel = &cancel;
  const Settings updated = *settings;
  request.persist = [&updated, &settings_path]() -> Result<void, std::string> {
    return persist_storage_settings(settings_path, updated);
  };
  request.outcome_slot = &outcome;
  request.ops = &ops;

  auto committed = commit_cache_relocation(*registry.layout, snapshot.generation, std::move(candidate), request);
  if (!committed) {
    if (lease) lease->release(false);
    return core::err(bounded_message(core::fill(texts::kRelocationIncomplete, {committed.error().display()})));
  }
  if (!outcome) {
    if (lease) lease->release(false);
    return core::err(std::string(texts::kRelocationWithoutAccounting));
  }
  // The open project's proxy files now live elsewhere: the worker must refresh its media.
  if (lease) lease->release(id == CacheId::Proxies);

  auto read = storage_layout_read(*registry.layout);
  if (read.generation != *committed) {
    return core::err(std::string(texts::kLayoutChangedBeforeVerification));
  }
  if (auto r = check_download_cache_root(read.layout, registry.download_cache->root_snapshot()); !r) {
    return core::err(r.error());
  }
  CacheRelocationReport report;
  report.cache_id = id;
  report.old_path = *source;
  report.new_path = *target;
  report.bytes = outcome->bytes;
  report.files = outcome->entries;
  report.used_copy_fallback = outcome->used_copy_fallback;
  report.cleanup_warning = outcome->cleanup_warning;
  report.generation = *committed;
  if (!cancel.is_cancelled()) {
    auto row = cache_registry_measure_disk_cache(read.layout, id, cancel);
    if (row) {
      report.cache = std::move(*row);
    } else {
      core::log_debug("velmora_desktop::cache_registry", texts::kRelocatedWithoutSnapshot,
                      {{"cache", cache_id_as_str(id)}, {"error", row.error()}});
    }
  }
  return report;
}

}  // namespace velmora::settings
