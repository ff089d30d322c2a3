#pragma once
// What the settings dialog asks of the program, as one narrow interface: the bridge's settings
// wiring calls it on the UI thread, tests plug in their own. Long work leaves the UI thread: the
// connection test and the file browser run on short-lived threads of their own, which the
// operations cancel and wait for when they end, so none outlives what it uses.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "velmora/ai/providers/provider_options.hpp"
#include "velmora/core/result.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings_ops/provider_test.hpp"
#include "velmora/settings_ops/settings_form.hpp"
#include "velmora/settings_ops/settings_save.hpp"

namespace velmora::settings_ops {

class SettingsOperations {
 public:
  virtual ~SettingsOperations() = default;

  virtual const std::filesystem::path& settings_path() const = 0;

  // Checks and writes the form (settings_save.hpp); on success the download cache learns the
  // new quota.
  virtual SaveResult save(const SettingsForm& form, bool cache_operation_running) = 0;

  // Starts a connection test with the form's values on a thread of its own; `done` runs on that
  // thread with the outcome. A test still running when the operations end is cancelled and its
  // `done` never runs. When no thread can be started, `done` runs at once, on the caller's
  // thread, with that failure.
  virtual void start_provider_test(const SettingsForm& form, std::function<void(ProviderTestOutcome)> done) = 0;

  // Shows the settings file in the file browser (its folder while there is no file yet); a
  // failure is only logged.
  virtual void reveal_settings_file() = 0;
};

struct SettingsOperationsParts {
  std::filesystem::path settings_path;
  // Shared with the cache registry: a save never overlaps a cache clear or move.
  std::shared_ptr<settings::CacheOperationGate> gate;
  // The model provider's transport and limits (tests: a fake server's timings).
  ai::ProviderOptions provider_options;
  // Shows a file in the file browser; absent: the desktop's file manager.
  std::function<core::Result<void, std::string>(std::string_view path)> reveal;
  // Told the new download quota in bytes after every successful save; may be absent.
  std::function<void(std::uint64_t bytes)> quota_saved;
};

std::unique_ptr<SettingsOperations> make_settings_operations(SettingsOperationsParts parts);

}  // namespace velmora::settings_ops
