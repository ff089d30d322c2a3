#pragma once
// The five system tools: show a file in the file browser, open a web address or a file with
// the user's default application, and list, clear or move the application's caches. Every call
// waits behind the user's approval (effect class 2). The parser runs before the approval card
// and again before the request runs.
//
// The cloud library's opener does the work (xdg-open from an argument vector, never a shell;
// revealing through the file manager's D-Bus call) and its checks hold: only http and https
// addresses or existing absolute paths. The assistant may not start programs through it either:
// a local path that is an executable file or a desktop entry (a launcher) is refused.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velmora/cloud/service_urls.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"
#include "velmora/settings/cache_registry.hpp"

namespace velmora::agent {

namespace fs = std::filesystem;

// The cloud library's check of a target, then the assistant's own: a path target must not be an
// executable file or a desktop entry.
core::Result<cloud::ExternalTarget, std::string> validate_assistant_target(std::string_view text);

namespace sys {
struct Reveal { fs::path path; };
struct OpenExternal { cloud::ExternalTarget target; };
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
  virtual core::Result<void, std::string> open(const cloud::ExternalTarget& target) = 0;
};

// The desktop's opener through the cloud library; a path target is checked again first.
std::shared_ptr<SystemOpener> desktop_system_opener();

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
