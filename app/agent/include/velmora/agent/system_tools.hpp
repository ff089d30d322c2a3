#pragma once
// The five system tools: show a file in the file browser, open a web address or a file with
// the user's default application, and list, clear or move the application's caches. Every call
// waits behind the user's approval (effect class 2). The parser runs before the approval card
// and again before the request runs.
//
// On this platform the opener is `xdg-open`, started with an argument vector (never a shell);
// revealing asks the freedesktop file manager over D-Bus and falls back to opening the folder.
// Only http and https addresses are opened; a local path must exist, be absolute and be neither
// an executable file nor a desktop entry (a launcher), so the assistant cannot start programs.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velmora/core/cancel.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"
#include "velmora/settings/cache_registry.hpp"

namespace velmora::agent {

namespace fs = std::filesystem;

// An http(s) address (its trimmed text) or an existing absolute path.
struct ExternalTarget {
  bool is_url = false;
  std::string url;
  fs::path path;
};

// "external path must be absolute", "external path does not exist".
core::Result<void, std::string> validate_external_path(const fs::path& path);
core::Result<ExternalTarget, std::string> validate_external_target(std::string_view text);

namespace sys {
struct Reveal { fs::path path; };
struct OpenExternal { ExternalTarget target; };
struct CacheList {};
struct CacheClear { settings::CacheId cache; };
struct CacheRelocate {
  settings::CacheId cache;
  fs::path destination;
};
}  // namespace sys
using SystemToolRequest = std::variant<sys::Reveal, sys::OpenExternal, sys::CacheList, sys::CacheClear, sys::CacheRelocate>;

core::Result<SystemToolRequest, std::string> parse_system_tool_request(std::string_view name, const core::Json& arguments);

// Starting programs outside Velmora.
class SystemOpener {
 public:
  virtual ~SystemOpener() = default;
  virtual core::Result<void, std::string> reveal(const fs::path& path) = 0;
  virtual core::Result<void, std::string> open(const ExternalTarget& target) = 0;
};

// Starts a program from an argument vector; with `wait`, returns its exit status, else 0 once it
// has started. The default launcher uses posix_spawnp with standard output and error discarded.
using ProgramLauncher = std::function<core::Result<int, std::string>(const std::vector<std::string>& argv, bool wait)>;
ProgramLauncher default_program_launcher();
std::shared_ptr<SystemOpener> xdg_system_opener(ProgramLauncher launcher = default_program_launcher());

// Runs a parsed request (after the approval and the tool host's checks) and gives its answer.
core::Result<core::Json, std::string> run_system_request(const SystemToolRequest& request,
                                                         const settings::CacheRegistry* registry,
                                                         SystemOpener& opener, const fs::path& settings_path,
                                                         const core::CancelToken& cancel);

// The one control-character rule of the tools' arguments (U+0000–U+001F, U+007F–U+009F).
bool has_control_character(std::string_view text);
// Whether a piece of the text split at '/' and '\' is exactly "." or "..".
bool has_dot_segment(std::string_view text);

}  // namespace velmora::agent
