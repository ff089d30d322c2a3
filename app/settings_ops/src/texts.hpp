#pragma once
// Every text of the settings dialog's operations, word for word: the messages the dialog shows
// and the log lines. "{}" is filled by core::fill.

#include <string_view>

namespace velmora::settings_ops::texts {

inline constexpr std::string_view kTarget = "velmora_desktop::wire_settings";

// Save refusals and failures (shown under the dialog's body).
inline constexpr std::string_view kSaveWhileCacheBusy = "Wait for the cache operation to finish before saving Settings.";
inline constexpr std::string_view kQuotaInvalid = "Download quota must be a whole number between {} and {} MiB.";
inline constexpr std::string_view kSaveDeferred = "Wait for the active cache operation to finish before saving Settings.";
inline constexpr std::string_view kFileInvalid = "Settings could not be saved because the configuration file is invalid.";
inline constexpr std::string_view kSaveFailed = "Settings could not be saved. Check the configuration file.";

// Connection test results that the provider layer does not word.
inline constexpr std::string_view kEndpointNotHttp =
    "The endpoint must be an http:// or https:// address; nothing was sent.";
inline constexpr std::string_view kTestNotStarted = "The connection test could not start: {}";

// The key's stand-in wherever a text from outside (a server's answer, a file error) repeats it.
inline constexpr std::string_view kKeyHidden = "[API key hidden]";

// Log lines.
inline constexpr std::string_view kLogSaveDeferred = "settings save deferred by cache maintenance";
inline constexpr std::string_view kLogRefuseUnreadable = "refusing to overwrite unreadable settings";
inline constexpr std::string_view kLogSaveFailed = "failed to save settings";
inline constexpr std::string_view kLogRevealFailed = "failed to reveal settings file";

}  // namespace velmora::settings_ops::texts
