// Running a system request: the platform opener and the cache registry.

#include "fmt.hpp"
#include "texts.hpp"
#include "velmora/agent/system_tools.hpp"
#include "velmora/settings/cache_json.hpp"

namespace velmora::agent {

using core::Json;

namespace {

class DesktopOpener final : public SystemOpener {
 public:
  core::Result<void, std::string> reveal(const fs::path& path) override {
    return cloud::reveal_in_file_explorer(path.string());
  }
  core::Result<void, std::string> open(const cloud::ExternalTarget& target) override {
    // Checked again: the file may have changed since the approval.
    if (target.kind == cloud::ExternalTarget::Kind::Path) {
      if (auto again = validate_assistant_target(target.text); !again) return core::err(std::move(again).error());
    }
    return cloud::open_in_system_browser(target);
  }
};

}  // namespace

std::shared_ptr<SystemOpener> desktop_system_opener() { return std::make_shared<DesktopOpener>(); }

core::Result<Json, std::string> run_system_request(const SystemToolRequest& request, const settings::CacheRegistry* registry,
                                                   SystemOpener& opener, const fs::path& settings_path,
                                                   const core::CancelToken& cancel) {
  if (const auto* reveal = std::get_if<sys::Reveal>(&request)) {
    if (auto r = opener.reveal(reveal->path); !r) return core::err(std::move(r).error());
    return Json{{"status", "requested"}, {"action", "reveal"}, {"path", settings::path_display_text(reveal->path)}};
  }
  if (const auto* open = std::get_if<sys::OpenExternal>(&request)) {
    if (auto r = opener.open(open->target); !r) return core::err(std::move(r).error());
    const std::string target = open->target.kind == cloud::ExternalTarget::Kind::Url
                                   ? open->target.text
                                   : settings::path_display_text(fs::path(open->target.text));
    return Json{{"status", "requested"}, {"action", "open-external"}, {"target", target}};
  }
  if (registry == nullptr) return core::err(std::string(texts::kCacheRegistryUnavailable));
  if (std::holds_alternative<sys::CacheList>(request)) {
    auto rows = settings::cache_registry_list_caches(*registry, cancel);
    if (!rows) return core::err(std::move(rows).error());
    return settings::system_cache_list_json(*rows);
  }
  if (const auto* clear = std::get_if<sys::CacheClear>(&request)) {
    auto report = settings::cache_registry_clear_cache(*registry, clear->cache, cancel);
    if (!report) return core::err(std::move(report).error());
    return settings::cache_clear_report_json(*report);
  }
  const auto& move = std::get<sys::CacheRelocate>(request);
  auto report = settings::cache_registry_relocate_cache(*registry, move.cache, move.destination, settings_path, cancel);
  if (!report) return core::err(std::move(report).error());
  return settings::cache_relocation_report_json(*report);
}

}  // namespace velmora::agent
