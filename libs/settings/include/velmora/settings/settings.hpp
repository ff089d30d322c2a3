#pragma once
// The user's settings: one TOML file, ~/.velmora/config.toml. Loading is tolerant (a mistyped or
// out-of-range value keeps its default); saving is strict about values and careful with the
// file: the existing document is edited in place, so comments, blank lines, key order and keys
// Velmora does not know survive, and the new text replaces the old one atomically.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/core/file_ops.hpp"
#include "velmora/core/result.hpp"
#include "velmora/settings/cache_kinds.hpp"

namespace velmora::settings {

namespace fs = std::filesystem;

enum class ApiProtocol : std::uint8_t { ChatCompletions, Responses };
enum class ReasoningSummary : std::uint8_t { Auto, Off };
enum class Autonomy : std::uint8_t { Confirm, Full };
enum class Theme : std::uint8_t { Default, Ember, DarkBlue };

struct AiSettings {
  std::string base_url;
  std::string model;
  ApiProtocol api_protocol = ApiProtocol::ChatCompletions;
  ReasoningSummary reasoning_summary = ReasoningSummary::Auto;
  std::optional<std::string> api_key;
  std::optional<std::string> api_key_env;  // name of an environment variable
  bool use_account = false;                // use the cloud account instead of an own endpoint
  Autonomy autonomy = Autonomy::Confirm;
  bool operator==(const AiSettings&) const = default;
};

struct AppearanceSettings {
  Theme theme = Theme::DarkBlue;
  bool operator==(const AppearanceSettings&) const = default;
};

// Cache folders moved away from the cache root, table [storage.paths].
struct StoragePaths {
  std::optional<fs::path> proxies, analysis, ai_models, download, catalog, luts, lottie, templates;
  bool operator==(const StoragePaths&) const = default;
};

// One row per [storage.paths] key, in cache number order (proxies .. templates).
struct StoragePathField {
  const char* key;          // "proxies"
  const char* message_key;  // "paths.proxies"
  CacheId cache;
  std::optional<fs::path> StoragePaths::*member;
};
extern const std::array<StoragePathField, 8> kStoragePathFields;

inline constexpr std::uint64_t kDefaultDownloadQuotaMib = 2048;
inline constexpr std::uint64_t kMinDownloadQuotaMib = 1;
inline constexpr std::uint64_t kMaxDownloadQuotaMib = 1048576;

struct StorageSettings {
  std::optional<fs::path> root;  // the cache root; absent: the application data folder
  std::uint64_t download_quota_mib = kDefaultDownloadQuotaMib;
  StoragePaths paths;
  bool operator==(const StorageSettings&) const = default;
};

struct ProviderCredentials {
  std::optional<std::string> api_key;
  std::optional<std::string> api_key_env;
  bool operator==(const ProviderCredentials&) const = default;
};

struct AccountSettings {
  std::string base_url;       // empty: not set
  std::string auth_base_url;  // empty: not set
  bool operator==(const AccountSettings&) const = default;
};

struct Settings {
  AiSettings ai;
  AppearanceSettings appearance;
  StorageSettings storage;
  std::map<std::string, ProviderCredentials> providers;  // by name, exactly as in the file
  AccountSettings account;
  bool operator==(const Settings&) const = default;
};

// ---- places ----
// $HOME (or the password database's home folder); none when neither gives an absolute path.
std::optional<fs::path> user_profile_dir();
// $XDG_DATA_HOME, else ~/.local/share; none without a home folder.
std::optional<fs::path> roaming_app_data_dir();
// XDG_VIDEOS_DIR of user-dirs.dirs, else ~/Videos; none without a home folder.
std::optional<fs::path> user_videos_dir();
// A private per-user folder (mode 0700) for when there is no usable home folder: the
// $XDG_RUNTIME_DIR/velmora folder when that runtime folder is private, else a fresh folder made
// by mkdtemp in the system temporary folder, made once per process.
fs::path private_temp_dir();
// The per-user application folder: <roaming app data>/Velmora, else <profile>/Velmora, else
// <private temporary folder>/Velmora. It holds "projects" and, by default, the cache root.
fs::path app_data_dir();
// <profile>/.velmora/config.toml, the private temporary folder standing in for the profile.
fs::path settings_config_path();
// <profile>/.velmora/agent.
fs::path settings_agent_dir();

// ---- file ----
// A file nesting tables, keys and values more than 64 levels deep is refused before parsing.
// Loading and saving both remove the temporaries of saves that were killed (named for the file,
// their process no longer running) beside the file; loading writes nothing else.
core::Result<Settings, std::string> load_settings(const fs::path& path);
// Saving through a symbolic link replaces the link's target (whose folder must exist); a new file
// is created 0600 and an existing file keeps its permission bits, but not setuid, setgid or
// sticky.
core::Result<void, std::string> save_settings(const fs::path& path, const Settings& settings,
                                              core::FileOps& ops = core::system_file_ops());

// ---- helpers ----
// The protocol a settings page names: "chat", "chat_completions" and "chat-completions" are chat
// completions, "response" and "responses" the responses protocol; exact and case-sensitive,
// anything else is none.
std::optional<ApiProtocol> api_protocol_from_name(std::string_view name);
bool ai_settings_is_configured(const Settings& settings);
ProviderCredentials settings_provider_credentials(const Settings& settings, const std::string& name);
std::optional<std::string> ai_settings_resolve_api_key(const ProviderCredentials& credentials);
constexpr bool download_quota_mib_is_valid(std::uint64_t mib) noexcept {
  return mib >= kMinDownloadQuotaMib && mib <= kMaxDownloadQuotaMib;
}

// The [storage.paths] field of a disk cache; none for memory caches.
std::optional<fs::path>* storage_path_field(StoragePaths& paths, CacheId cache);

}  // namespace velmora::settings
