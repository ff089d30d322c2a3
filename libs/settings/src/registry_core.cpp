// What every cache registry operation shares: construction, the operation gate, the settings
// dialog's save beside it, and the layout checks.

#include <exception>
#include <thread>

#include "registry_texts.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings/messages.hpp"

namespace velmora::settings {

CacheOperationGate::Guard::Guard(CacheOperationGate* gate, std::unique_lock<std::mutex> lock)
    : gate_(gate), lock_(std::move(lock)), exceptions_(std::uncaught_exceptions()) {}

CacheOperationGate::Guard::~Guard() {
  // Released while an exception unwinds through the operation: the gate cannot be trusted again.
  if (lock_.owns_lock() && std::uncaught_exceptions() > exceptions_) gate_->unavailable_ = true;
}

CacheOperationGate::TryState CacheOperationGate::try_acquire(std::optional<Guard>& out) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return TryState::Held;
  if (unavailable_.load()) return TryState::Unavailable;
  out.emplace(Guard(this, std::move(lock)));
  return TryState::Taken;
}

Result<CacheOperationGate::Guard, std::string> cache_operation_gate_acquire(CacheOperationGate& gate,
                                                                           const core::CancelToken& cancel,
                                                                           std::chrono::milliseconds timeout,
                                                                           std::chrono::milliseconds poll_step) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (cancel.is_cancelled()) return core::err(std::string(texts::kCancelledWaitingForGate));
    std::optional<CacheOperationGate::Guard> guard;
    switch (gate.try_acquire(guard)) {
      case CacheOperationGate::TryState::Taken: return std::move(*guard);
      case CacheOperationGate::TryState::Unavailable: return core::err(std::string(texts::kGateUnavailable));
      case CacheOperationGate::TryState::Held: break;
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed >= timeout) return core::err(std::string(texts::kGateTimedOut));
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(timeout - elapsed, poll_step));
  }
}

Result<void, std::string> cache_cancel_check(const core::CancelToken& cancel, std::string_view text) {
  if (cancel.is_cancelled()) return core::err(std::string(text));
  return {};
}

Result<fs::path, std::string> layout_cache_disk_dir(const StorageLayout& layout, CacheId id) {
  if (!cache_kind(id).on_disk) return core::err(std::string(texts::kMemoryCacheNoDiskPath));
  auto dir = storage_layout_cache_dir(layout, id);
  if (!dir) return core::err(std::string(texts::kDiskCacheNoStoragePath));
  if (!dir->is_absolute()) return core::err(std::string(texts::kCachePathNotAbsolute));
  return *dir;
}

Result<void, std::string> check_download_cache_root(const StorageLayout& layout, const fs::path& active_root) {
  auto dir = layout_cache_disk_dir(layout, CacheId::Download);
  if (!dir) return core::err(dir.error());
  if (!storage_paths_equal(*dir, active_root)) {
    return core::err(std::string(texts::kDownloadRootMismatch));
  }
  return {};
}

Result<void, std::string> check_memory_cache_kind(const StorageLayout& layout, CacheId id) {
  if (cache_kind(id).on_disk) return core::err(std::string(texts::kDiskCacheClassifiedAsMemory));
  if (storage_layout_cache_dir(layout, id)) return core::err(std::string(texts::kMemoryCacheResolvedToDisk));
  return {};
}

Result<CacheRegistry, std::string> cache_registry_new(CacheRegistryParts parts) {
  auto snapshot = storage_layout_snapshot(*parts.layout);
  for (const CacheKindInfo& row : kCacheKinds) {
    auto dir = storage_layout_cache_dir(snapshot.layout, row.id);
    if (!row.on_disk) {
      if (dir) return core::err(std::string(texts::kMemoryCacheResolvedToDisk));
      continue;
    }
    if (!dir) return core::err(std::string(texts::kDiskCacheNoStoragePath));
    if (!dir->is_absolute()) return core::err(std::string(texts::kCachePathNotAbsolute));
  }
  if (auto r = storage_layout_validate(snapshot.layout); !r) {
    return core::err(registry_error_with_detail(texts::kLayoutInvalid, r.error().display()));
  }
  if (auto r = check_download_cache_root(snapshot.layout, parts.download_cache->root_snapshot()); !r) {
    return core::err(r.error());
  }
  CacheRegistry registry;
  registry.preview = std::move(parts.preview);
  registry.layout = std::move(parts.layout);
  registry.ui_thread = parts.ui_thread;
  registry.ui = std::move(parts.ui);
  registry.download_cache = std::move(parts.download_cache);
  registry.gate = std::make_shared<CacheOperationGate>();
  registry.projects_root = std::move(parts.projects_root);
  registry.saved_projects = std::move(parts.saved_projects);
  return registry;
}

Result<SettingsSaveOutcome, std::string> save_settings_under_cache_gate(CacheOperationGate& gate, const fs::path& path,
                                                                        const SettingsDialogValues& values) {
  std::optional<CacheOperationGate::Guard> guard;
  switch (gate.try_acquire(guard)) {
    case CacheOperationGate::TryState::Held:
      return core::err(std::string(texts::kSettingsSaveBusy));
    case CacheOperationGate::TryState::Unavailable:
      return core::err(std::string(texts::kSettingsSaveGateUnavailable));
    case CacheOperationGate::TryState::Taken: break;
  }
  SettingsSaveOutcome outcome;
  auto loaded = load_settings(path);
  if (!loaded) {
    outcome.stage = "load";
    outcome.message = loaded.error();
    return outcome;
  }
  // Only the dialog's own fields; cache folders written by a relocation stay as the file has them.
  Settings s = std::move(*loaded);
  s.ai.base_url = values.base_url;
  s.ai.model = values.model;
  s.ai.api_key = values.api_key;
  s.ai.api_key_env = values.api_key_env;
  s.ai.api_protocol = values.api_protocol;
  s.ai.reasoning_summary = values.reasoning_summary;
  s.ai.use_account = values.use_account;
  s.appearance.theme = values.theme;
  s.storage.download_quota_mib = values.download_quota_mib;
  if (auto saved = save_settings(path, s); !saved) {
    outcome.stage = "save";
    outcome.message = saved.error();
    return outcome;
  }
  outcome.saved = true;
  outcome.provider_configured = ai_settings_is_configured(s);
  return outcome;
}

bool saved_inventory_complete(const ProtectedMediaInventory& inv) {
  return inv.skipped == 0 && inv.rejected_media == 0 && !inv.path_limit_reached && inv.roots_resolved &&
         !inv.draft_limit && !inv.byte_limit;
}

bool open_project_inventory_complete(const ProtectedMediaInventory& inv) {
  return inv.roots_resolved && inv.rejected_media == 0 && !inv.path_limit_reached;
}

}  // namespace velmora::settings
