// Validating external targets and handing them to the desktop (xdg-open, FileManager1).

#include <gio/gio.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "velmora/cloud/service_urls.hpp"
#include "velmora/core/utf8.hpp"

extern char** environ;

namespace velmora::cloud {

namespace {

constexpr std::string_view kEmpty = "external target must not be empty";
constexpr std::string_view kTooLong = "external target is too long";
constexpr std::string_view kControl = "external target contains control characters";
constexpr std::string_view kNotWeb = "external URLs must use http or https";
constexpr std::string_view kMalformed = "external URL is malformed";
constexpr std::string_view kNotAbsolute = "external path must be absolute";
constexpr std::string_view kMissing = "external path does not exist";

bool is_white_space(char32_t c) { return core::is_unicode_white_space(c); }

std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < s.size();) out.push_back(core::utf8_next(s, pos));
  return out;
}

// Byte offsets of the text without white space at either end.
std::string_view trim_white_space(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t at = pos;
    if (!is_white_space(core::utf8_next(s, pos))) {
      begin = at;
      break;
    }
    begin = pos;
  }
  std::size_t last_end = begin;
  for (std::size_t pos = begin; pos < s.size();) {
    const char32_t c = core::utf8_next(s, pos);
    if (!is_white_space(c)) last_end = pos;
  }
  end = last_end;
  return s.substr(begin, end - begin);
}

bool iequals_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != b[i]) return false;
  }
  return true;
}

}  // namespace

core::Result<void, std::string> validate_external_path(std::string_view path) {
  if (path.empty() || path.front() != '/') return core::err(std::string(kNotAbsolute));
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) return core::err(std::string(kMissing));
  return {};
}

core::Result<ExternalTarget, std::string> validate_external_target(std::string_view target) {
  const std::string_view text = trim_white_space(target);
  if (text.empty()) return core::err(std::string(kEmpty));
  const std::vector<char32_t> chars = decode(text);
  if (chars.size() > kExternalTargetMaxChars) return core::err(std::string(kTooLong));
  for (char32_t c : chars) {
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) return core::err(std::string(kControl));
  }
  if (const std::size_t sep = text.find("://"); sep != std::string_view::npos) {
    const std::string_view scheme = text.substr(0, sep);
    if (!iequals_ascii(scheme, "http") && !iequals_ascii(scheme, "https")) return core::err(std::string(kNotWeb));
    const std::string_view rest = text.substr(sep + 3);
    if (rest.empty()) return core::err(std::string(kMalformed));
    for (char32_t c : decode(rest)) {
      if (is_white_space(c)) return core::err(std::string(kMalformed));
    }
    return ExternalTarget{ExternalTarget::Kind::Url, std::string(text)};
  }
  if (auto p = validate_external_path(text); !p) return core::err(std::move(p).error());
  return ExternalTarget{ExternalTarget::Kind::Path, std::string(text)};
}

core::Result<void, std::string> launch_system_opener(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return core::err("could not launch the system opener: " + std::string(std::strerror(rc)));
  // Nobody waits for the opener; this thread only collects its exit so no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

core::Result<void, std::string> open_in_system_browser(const ExternalTarget& target) {
  if (target.kind == ExternalTarget::Kind::Path) {
    if (auto p = validate_external_path(target.text); !p) return p;
  }
  return launch_system_opener("xdg-open", {target.text});
}

core::Result<void, std::string> reveal_in_file_explorer(std::string_view path) {
  if (auto p = validate_external_path(path); !p) return p;
  const std::string file(path);
  if (gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr)) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    bool shown = false;
    if (bus != nullptr) {
      const gchar* uris[] = {uri, nullptr};
      GVariant* reply = g_dbus_connection_call_sync(
          bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
          "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
      if (reply != nullptr) {
        g_variant_unref(reply);
        shown = true;
      }
      g_object_unref(bus);
    }
    if (error != nullptr) g_error_free(error);
    g_free(uri);
    if (shown) return {};
  }
  struct stat st {};
  const bool is_dir = ::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  const std::string folder = is_dir ? file : std::filesystem::path(file).parent_path().string();
  return launch_system_opener("xdg-open", {folder.empty() ? std::string("/") : folder});
}

}  // namespace velmora::cloud
