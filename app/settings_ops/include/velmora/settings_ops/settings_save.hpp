#pragma once
// Saving the settings dialog: the form is checked, then only the dialog's own keys are written
// into config.toml (comments, key order and everything else in the file stay), under the cache
// operation gate so that a save never overlaps a cache move. A refusal or failure leaves the file
// as it was and comes back as the dialog's message; the form itself is never changed here.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings_ops/settings_form.hpp"

namespace velmora::settings_ops {

// The quota text after trimming: an optional "+", then decimal digits only, from 1 to 1048576.
std::optional<std::uint64_t> parse_download_quota(std::string_view text);

struct SaveResult {
  bool saved = false;
  std::string message;               // why the save was refused or failed; "" when saved
  std::string quota_text;            // when saved: the quota as written (no sign, zeros or spaces)
  std::uint64_t quota_bytes = 0;     // when saved
  bool provider_configured = false;  // when saved: the file now configures an AI provider
};

// Refuses while a cache operation started from the dialog runs (`cache_operation_running`) or
// holds the gate; logs (target velmora_desktop::wire_settings) every refusal and failure but a
// bad quota.
SaveResult save_settings_form(const SettingsForm& form, bool cache_operation_running,
                              settings::CacheOperationGate& gate, const std::filesystem::path& path);

}  // namespace velmora::settings_ops
