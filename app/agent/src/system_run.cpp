// Running a system request: the platform opener and the cache registry.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "fmt.hpp"
#include "texts.hpp"
#include "velmora/agent/system_tools.hpp"
#include "velmora/settings/cache_json.hpp"

extern char** environ;

namespace velmora::agent {

using core::Json;

namespace {


// A file URI with every byte outside the unreserved set and '/' percent-encoded, so it needs no
// quoting inside the D-Bus argument.
std::string file_uri(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (const char ch : path.string()) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

class XdgOpener final : public SystemOpener {
 public:
  explicit XdgOpener(ProgramLauncher launcher) : launcher_(std::move(launcher)) {}

  core::Result<void, std::string> reveal(const fs::path& path) override {
    if (auto v = validate_external_path(path); !v) return v;
    // The file manager shows the item selected; without one, the folder is opened instead.
    auto shown = launcher_({"gdbus", "call", "--session", "--dest", "org.freedesktop.FileManager1", "--object-path",
                            "/org/freedesktop/FileManager1", "--method", "org.freedesktop.FileManager1.ShowItems",
                            "['" + file_uri(path) + "']", ""},
                           true);
    if (shown && *shown == 0) return {};
    const fs::path folder = fs::is_directory(path) ? path : path.parent_path();
    return start({"xdg-open", folder.string()});
  }

  core::Result<void, std::string> open(const ExternalTarget& target) override {
    if (target.is_url) return start({"xdg-open", target.url});
    // Checked again: the file may have changed since the approval.
    auto again = validate_external_target(target.path.string());
    if (!again) return core::err(std::move(again).error());
    return start({"xdg-open", target.path.string()});
  }

 private:
  core::Result<void, std::string> start(const std::vector<std::string>& argv) {
    auto started = launcher_(argv, false);
    if (!started) return core::err(std::string(texts::kOpenerFailed) + started.error());
    return {};
  }
  ProgramLauncher launcher_;
};

}  // namespace

ProgramLauncher default_program_launcher() {
  return [](const std::vector<std::string>& argv, bool wait) -> core::Result<int, std::string> {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return core::err(std::string(std::strerror(rc)));
    if (!wait) {
      // Reaped in the background so that no zombie stays behind.
      std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
      }).detach();
      return 0;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return core::err(std::string(std::strerror(errno)));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  };
}

std::shared_ptr<SystemOpener> xdg_system_opener(ProgramLauncher launcher) {
  return std::make_shared<XdgOpener>(std::move(launcher));
}

core::Result<Json, std::string> run_system_request(const SystemToolRequest& request, const settings::CacheRegistry* registry,
                                                   SystemOpener& opener, const fs::path& settings_path,
                                                   const core::CancelToken& cancel) {
  if (const auto* reveal = std::get_if<sys::Reveal>(&request)) {
    if (auto r = opener.reveal(reveal->path); !r) return core::err(std::move(r).error());
    return Json{{"status", "requested"}, {"action", "reveal"}, {"path", settings::path_display_text(reveal->path)}};
  }
  if (const auto* open = std::get_if<sys::OpenExternal>(&request)) {
    if (auto r = opener.open(open->target); !r) return core::err(std::move(r).error());
    const std::string target = open->target.is_url ? open->target.url : settings::path_display_text(open->target.path);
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
