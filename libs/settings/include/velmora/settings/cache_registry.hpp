#pragma once
// The one place through which the storage page and the assistant's system tools list, clear and
// move the twelve caches. Operations run on the caller's thread, one at a time (the cache
// operation gate), and fail with one bounded text.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "velmora/core/cancel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/settings/neighbours.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/settings/storage_ops.hpp"

namespace velmora::settings {

// One cache operation at a time. A holder that unwinds with an exception leaves the gate
// unavailable for the rest of the run.
class CacheOperationGate {
 public:
  class Guard {
   public:
    Guard(Guard&&) noexcept = default;
    Guard& operator=(Guard&&) = delete;
    ~Guard();

   private:
    friend class CacheOperationGate;
    Guard(CacheOperationGate* gate, std::unique_lock<std::mutex> lock);
    CacheOperationGate* gate_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_;
  };

  enum class TryState { Taken, Held, Unavailable };
  // Takes the gate without waiting.
  TryState try_acquire(std::optional<Guard>& out);
  bool unavailable() const { return unavailable_.load(); }

 private:
  std::mutex mutex_;
  std::atomic<bool> unavailable_{false};
};

Result<CacheOperationGate::Guard, std::string> cache_operation_gate_acquire(CacheOperationGate& gate,
                                                                           const core::CancelToken& cancel,
                                                                           std::chrono::milliseconds timeout,
                                                                           std::chrono::milliseconds poll_step);

struct CacheRegistry {
  std::shared_ptr<PreviewWorkerCaches> preview;
  std::shared_ptr<SharedStorageLayout> layout;
  std::thread::id ui_thread;
  std::shared_ptr<UiThreadCaches> ui;
  std::shared_ptr<CloudDownloadCache> download_cache;
  std::shared_ptr<CacheOperationGate> gate;
  // Where the saved projects live (the application folder's "projects") and their inventory.
  fs::path projects_root;
  std::shared_ptr<DraftsStoreInventory> saved_projects;
};

struct CacheRegistryParts {
  std::shared_ptr<SharedStorageLayout> layout;
  std::thread::id ui_thread;
  std::shared_ptr<UiThreadCaches> ui;
  std::shared_ptr<PreviewWorkerCaches> preview;
  std::shared_ptr<CloudDownloadCache> download_cache;
  fs::path projects_root;
  std::shared_ptr<DraftsStoreInventory> saved_projects;
};
Result<CacheRegistry, std::string> cache_registry_new(CacheRegistryParts parts);

// ---- shared checks ----
Result<void, std::string> cache_cancel_check(const core::CancelToken& cancel, std::string_view text);
Result<fs::path, std::string> layout_cache_disk_dir(const StorageLayout& layout, CacheId id);
Result<void, std::string> check_download_cache_root(const StorageLayout& layout, const fs::path& active_root);
Result<void, std::string> check_memory_cache_kind(const StorageLayout& layout, CacheId id);

// ---- settings dialog ----
struct SettingsDialogValues {
  std::string base_url;
  std::string model;
  std::optional<std::string> api_key;
  std::optional<std::string> api_key_env;
  ApiProtocol api_protocol = ApiProtocol::ChatCompletions;
  ReasoningSummary reasoning_summary = ReasoningSummary::Auto;
  bool use_account = false;
  Theme theme = Theme::DarkBlue;
  std::uint64_t download_quota_mib = kDefaultDownloadQuotaMib;
};
struct SettingsSaveOutcome {
  bool saved = false;
  bool provider_configured = false;  // when saved
  std::string stage;                 // when failed: "load" or "save"
  std::string message;               // when failed
};
// Never waits for the gate: the UI thread calls it.
Result<SettingsSaveOutcome, std::string> save_settings_under_cache_gate(CacheOperationGate& gate, const fs::path& path,
                                                                        const SettingsDialogValues& values);

// ---- listing ----
struct CacheInventoryRow {
  CacheId cache_id = CacheId::PreviewFrames;
  std::string label;
  bool on_disk = false;  // kind: "disk" or "memory"
  CacheTier tier = CacheTier::Disposable;
  std::optional<fs::path> path;
  std::uint64_t bytes = 0;
  std::uint64_t entries = 0;  // memory caches
  std::uint64_t files = 0;    // disk caches
};

Result<std::vector<CacheInventoryRow>, std::string> cache_registry_list_caches(const CacheRegistry& registry,
                                                                              const core::CancelToken& cancel);
Result<CacheInventoryRow, std::string> cache_registry_read_cache(const CacheRegistry& registry, const StorageLayout& layout,
                                                                 CacheId id, const core::CancelToken& cancel);
Result<CacheInventoryRow, std::string> cache_registry_measure_disk_cache(const StorageLayout& layout, CacheId id,
                                                                         const core::CancelToken& cancel);

// ---- clearing ----
struct CacheClearReport {
  CacheId cache_id = CacheId::PreviewFrames;
  std::optional<CacheInventoryRow> cache;
  std::uint64_t removed_bytes = 0;
  std::uint64_t removed_entries = 0;
  std::uint64_t removed_files = 0;
};

Result<CacheClearReport, std::string> cache_registry_clear_cache(const CacheRegistry& registry, CacheId id,
                                                                 const core::CancelToken& cancel);
Result<void, std::string> cache_clear_policy(CacheId id);
bool cache_can_be_cleared(CacheId id);
Result<CacheCounts, std::string> cache_registry_clear_memory_cache(const CacheRegistry& registry, CacheId id,
                                                                   const core::CancelToken& cancel);
Result<CacheCounts, std::string> cache_registry_clear_disk_cache(const StorageLayout& layout, CacheId id,
                                                                 const core::CancelToken& cancel);
Result<CacheCounts, std::string> cache_registry_clear_download_cache(const CacheRegistry& registry,
                                                                     const StorageLayout& layout,
                                                                     const core::CancelToken& cancel);
Result<void, std::string> protect_project_downloads(CloudDownloadCache& cache, const std::set<fs::path>& paths,
                                                    const core::CancelToken& cancel);
std::string cache_clear_confirmation_text(const CacheRegistry& registry, CacheId id);

// ---- relocating ----
struct CacheRelocationReport {
  CacheId cache_id = CacheId::PreviewFrames;
  fs::path old_path;
  fs::path new_path;
  std::uint64_t bytes = 0;
  std::uint64_t files = 0;
  bool used_copy_fallback = false;
  std::optional<std::string> cleanup_warning;
  std::uint64_t generation = 0;
  std::optional<CacheInventoryRow> cache;
};

Result<CacheRelocationReport, std::string> cache_registry_relocate_cache(const CacheRegistry& registry, CacheId id,
                                                                         const fs::path& destination,
                                                                         const fs::path& settings_path,
                                                                         const core::CancelToken& cancel,
                                                                         core::FileOps& ops = core::system_file_ops());
Result<void, std::string> cache_relocation_policy(std::uint8_t cache_number);
Result<void, std::string> check_relocation_overlap(const fs::path& source, const fs::path& destination);
Result<void, std::string> check_relocation_destination(const fs::path& destination);
Result<void, std::string> settings_set_cache_path(Settings& settings, CacheId id, const fs::path& folder);
// The relocation's persistence step: writes `settings` (already holding the cache's new folder)
// to the settings file.
Result<void, std::string> persist_storage_settings(const fs::path& settings_path, const Settings& settings);

// What the relocation commit borrows from its caller.
struct RelocationRequest {
  CacheId cache_id = CacheId::Proxies;
  fs::path expected_source;
  fs::path expected_destination;
  std::unique_ptr<ProjectMaintenanceLease>* lease_slot = nullptr;
  const CacheRegistry* registry = nullptr;
  const core::CancelToken* cancel = nullptr;
  PersistStep persist;
  std::optional<RelocationOutcome>* outcome_slot = nullptr;
  core::FileOps* ops = nullptr;
};

// Moves the folder and installs the candidate layout with the next generation, as one step
// under the layout's write lock. The failure is either a generation error or a text.
struct CommitFailure {
  std::optional<StorageGenerationError> generation;
  std::string text;
  std::string display() const { return generation ? generation->display() : text; }
};
Result<std::uint64_t, CommitFailure> commit_cache_relocation(SharedStorageLayout& shared, std::uint64_t expected_generation,
                                                             StorageLayout candidate, RelocationRequest& request);
Result<void, std::string> cache_relocation_reference_policy(CacheId id, const ProtectedMediaInventory& saved,
                                                            const ProtectedMediaInventory& open);

// The download cache's root switch, run inside the commit.
Result<RelocationOutcome, std::string> switch_download_cache_root(CloudDownloadCache& cache, const fs::path& current_folder,
                                                                  const fs::path& new_folder, const core::CancelToken& cancel,
                                                                  const PersistStep& persist,
                                                                  core::FileOps& ops = core::system_file_ops());

}  // namespace velmora::settings
