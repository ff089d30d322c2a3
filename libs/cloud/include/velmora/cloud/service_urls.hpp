#pragma once
// Where the cloud service and its sign-in service live, and how the program hands an address or
// a file to the desktop: only an http(s) address or an absolute path that exists ever reaches
// the system opener, and the opener is started with an argument vector, never a shell.

#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/result.hpp"

namespace velmora::cloud {

inline constexpr std::string_view kDefaultApiBaseUrl = "https://api.velmora.io";
inline constexpr std::string_view kDefaultAuthBaseUrl = "https://velmora.io";

// [account] base_url of the settings file when not empty, else $VELMORA_API_BASE when set, valid
// UTF-8 and not empty, else the default. Read anew on every call; never fails. Returned as found
// (no trimming).
std::string cloud_api_base_url();
// The same with [account] auth_base_url and $VELMORA_AUTH_BASE.
std::string cloud_auth_base_url();

struct ExternalTarget {
  enum class Kind : unsigned char { Url, Path };
  Kind kind = Kind::Url;
  std::string text;  // the address, trimmed; or the absolute path
};

inline constexpr std::size_t kExternalTargetMaxChars = 8192;

// Trimmed of Unicode white space; at most 8192 characters; no control characters; an address
// ("…://…") must be http or https with a non-empty remainder free of white space; anything else
// must be an absolute path that exists. Errors are the fixed texts of the table in the source.
core::Result<ExternalTarget, std::string> validate_external_target(std::string_view target);
core::Result<void, std::string> validate_external_path(std::string_view path);

// xdg-open with the address or the path (checked again).
core::Result<void, std::string> open_in_system_browser(const ExternalTarget& target);
// The file manager's ShowItems over D-Bus, else xdg-open of the containing folder.
core::Result<void, std::string> reveal_in_file_explorer(std::string_view path);
// Starts `program` (looked up in PATH) with `args`, each one argument, and does not wait for it.
core::Result<void, std::string> launch_system_opener(const std::string& program, const std::vector<std::string>& args);

}  // namespace velmora::cloud
