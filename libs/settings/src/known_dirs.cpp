#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "velmora/settings/settings.hpp"

namespace velmora::settings {

namespace {

std::optional<fs::path> absolute_env(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/') return std::nullopt;
  return fs::path(v);
}

// A folder that exists, is no link, belongs to us and is closed to everyone else.
bool is_private_dir(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

fs::path make_private_temp_dir() {
  if (auto runtime = absolute_env("XDG_RUNTIME_DIR"); runtime && is_private_dir(*runtime)) {
    fs::path dir = *runtime / "velmora";
    if ((::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) && is_private_dir(dir)) return dir;
  }
  fs::path tmp = absolute_env("TMPDIR").value_or(fs::path("/tmp"));
  std::string tmpl = (tmp / "velmora-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) != nullptr) return fs::path(buf.data());
  // A folder below a device can never be created, so nobody else can plant it either: loads
  // then see no file and saves fail with a clear error.
  return fs::path("/dev/null/velmora");
}

}  // namespace

std::optional<fs::path> user_profile_dir() {
  if (auto home = absolute_env("HOME")) return home;
  struct passwd pw {};
  struct passwd* result = nullptr;
  std::vector<char> buf(16384);
  if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &result) == 0 && result != nullptr &&
      result->pw_dir != nullptr && result->pw_dir[0] == '/') {
    return fs::path(result->pw_dir);
  }
  return std::nullopt;
}

std::optional<fs::path> roaming_app_data_dir() {
  if (auto data = absolute_env("XDG_DATA_HOME")) return data;
  auto home = user_profile_dir();
  if (!home) return std::nullopt;
  return *home / ".local" / "share";
}

std::optional<fs::path> user_videos_dir() {
  auto home = user_profile_dir();
  if (!home) return std::nullopt;
  fs::path config = absolute_env("XDG_CONFIG_HOME").value_or(*home / ".config");
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_VIDEOS_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home->string() + value.substr(5);
    if (!value.empty() && value[0] == '/') return fs::path(value);
  }
  return *home / "Videos";
}

fs::path private_temp_dir() {
  static std::once_flag once;
  static fs::path dir;
  std::call_once(once, [] { dir = make_private_temp_dir(); });
  return dir;
}

fs::path app_data_dir() {
  if (auto data = roaming_app_data_dir()) return *data / "Velmora";
  if (auto home = user_profile_dir()) return *home / "Velmora";
  return private_temp_dir() / "Velmora";
}

fs::path settings_config_path() {
  fs::path base = user_profile_dir().value_or(private_temp_dir());
  return base / ".velmora" / "config.toml";
}

fs::path settings_agent_dir() {
  fs::path base = user_profile_dir().value_or(private_temp_dir());
  return base / ".velmora" / "agent";
}

}  // namespace velmora::settings
