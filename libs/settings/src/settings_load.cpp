#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "settings_io.hpp"
#include "text_util.hpp"
#include "toml_document.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings/storage_error.hpp"

namespace velmora::settings {

namespace detail {

namespace {
constexpr std::size_t kMaxSettingsBytes = 16u << 20;
}

core::Result<std::string, ReadFailure> read_settings_text(const fs::path& path) {
  auto failure = [](int e) { return core::err(ReadFailure{std::error_code(e, std::system_category()), ""}); };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return failure(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return failure(e);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return failure(EISDIR);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return core::err(ReadFailure{{}, "not a regular file"});
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return failure(e);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    if (out.size() > kMaxSettingsBytes) {
      ::close(fd);
      return core::err(ReadFailure{{}, "the file is larger than 16 MiB"});
    }
  }
  ::close(fd);
  if (!core::utf8_valid(out)) return core::err(ReadFailure{{}, "stream did not contain valid UTF-8"});
  return out;
}

const toml::table* standard_table(const toml::node* node) {
  if (node == nullptr) return nullptr;
  const toml::table* t = node->as_table();
  return (t != nullptr && !t->is_inline()) ? t : nullptr;
}

std::optional<std::string> read_string(const toml::table& table, std::string_view key) {
  const toml::node* node = table.get(key);
  if (node == nullptr || !node->is_string()) return std::nullopt;
  return node->as_string()->get();
}

std::optional<fs::path> toml_read_absolute_path(const toml::table& table, std::string_view key) {
  auto s = read_string(table, key);
  if (!s || trim_unicode_whitespace(*s).empty() || (*s)[0] != '/') return std::nullopt;
  return fs::path(*s);
}

}  // namespace detail

const std::array<StoragePathField, 8> kStoragePathFields = {{
    {"proxies", "paths.proxies", CacheId::Proxies, &StoragePaths::proxies},
    {"analysis", "paths.analysis", CacheId::Analysis, &StoragePaths::analysis},
    {"ai_models", "paths.ai_models", CacheId::AiModels, &StoragePaths::ai_models},
    {"download", "paths.download", CacheId::Download, &StoragePaths::download},
    {"catalog", "paths.catalog", CacheId::Catalog, &StoragePaths::catalog},
    {"luts", "paths.luts", CacheId::Luts, &StoragePaths::luts},
    {"lottie", "paths.lottie", CacheId::Lottie, &StoragePaths::lottie},
    {"templates", "paths.templates", CacheId::Templates, &StoragePaths::templates},
}};

std::optional<fs::path>* storage_path_field(StoragePaths& paths, CacheId cache) {
  for (const auto& f : kStoragePathFields) {
    if (f.cache == cache) return &(paths.*f.member);
  }
  return nullptr;
}

namespace {

using detail::read_string;
using detail::standard_table;

void read_ai(const toml::table& t, AiSettings& ai) {
  if (auto v = read_string(t, "base_url")) ai.base_url = *v;
  if (auto v = read_string(t, "model")) ai.model = *v;
  if (auto v = read_string(t, "api_protocol")) {
    if (*v == "chat" || *v == "chat_completions" || *v == "chat-completions") ai.api_protocol = ApiProtocol::ChatCompletions;
    if (*v == "response" || *v == "responses") ai.api_protocol = ApiProtocol::Responses;
  }
  if (auto v = read_string(t, "reasoning_summary")) {
    if (*v == "auto" || *v == "on") ai.reasoning_summary = ReasoningSummary::Auto;
    if (*v == "off" || *v == "none") ai.reasoning_summary = ReasoningSummary::Off;
  }
  ai.api_key = read_string(t, "api_key");
  ai.api_key_env = read_string(t, "api_key_env");
  if (const toml::node* n = t.get("use_account"); n != nullptr && n->is_boolean()) ai.use_account = n->as_boolean()->get();
  if (auto v = read_string(t, "autonomy")) {
    if (*v == "full") ai.autonomy = Autonomy::Full;
    if (*v == "ask" || *v == "confirm") ai.autonomy = Autonomy::Confirm;
  }
}

void read_storage(const toml::table& t, StorageSettings& storage) {
  storage.root = detail::toml_read_absolute_path(t, "root");
  if (const toml::node* n = t.get("download_quota_mib"); n != nullptr && n->is_integer()) {
    std::int64_t v = n->as_integer()->get();
    if (v >= 0 && download_quota_mib_is_valid(static_cast<std::uint64_t>(v))) {
      storage.download_quota_mib = static_cast<std::uint64_t>(v);
    }
  }
  if (const toml::table* paths = standard_table(t.get("paths"))) {
    for (const auto& f : kStoragePathFields) storage.paths.*f.member = detail::toml_read_absolute_path(*paths, f.key);
  }
}

}  // namespace

namespace detail {

core::Result<Settings, std::string> settings_from_text(std::string text) {
  Settings s;
  auto doc = TomlDocument::parse(std::move(text));
  if (!doc) return core::err(doc.error());
  const toml::table& root = doc->root();
  if (const toml::table* ai = standard_table(root.get("ai"))) read_ai(*ai, s.ai);
  if (const toml::table* ap = standard_table(root.get("appearance"))) {
    if (auto v = read_string(*ap, "theme")) {
      if (*v == "default") s.appearance.theme = Theme::Default;
      if (*v == "ember") s.appearance.theme = Theme::Ember;
      if (*v == "dark-blue" || *v == "dark_blue") s.appearance.theme = Theme::DarkBlue;
    }
  }
  if (const toml::table* st = standard_table(root.get("storage"))) read_storage(*st, s.storage);
  if (const toml::table* providers = standard_table(root.get("providers"))) {
    for (const auto& [name, node] : *providers) {
      const toml::table* p = standard_table(&node);
      if (p == nullptr) continue;
      s.providers[std::string(name.str())] = ProviderCredentials{read_string(*p, "api_key"), read_string(*p, "api_key_env")};
    }
  }
  if (const toml::table* account = standard_table(root.get("account"))) {
    if (auto v = read_string(*account, "base_url")) s.account.base_url = *v;
    if (auto v = read_string(*account, "auth_base_url")) s.account.auth_base_url = *v;
  }
  return s;
}

}  // namespace detail

core::Result<Settings, std::string> load_settings(const fs::path& path) {
  auto text = detail::read_settings_text(path);
  if (!text) {
    if (text.error().not_found()) return Settings{};
    const auto& f = text.error();
    return core::err("could not read " + path.string() + ": " + (f.code ? core::os_error_text(f.code) : f.text));
  }
  auto settings = detail::settings_from_text(std::move(*text));
  if (!settings) return core::err("could not parse " + path.string() + ": " + settings.error());
  return std::move(*settings);
}

bool ai_settings_is_configured(const Settings& settings) {
  if (settings.ai.use_account) return true;
  return !detail::trim_unicode_whitespace(settings.ai.base_url).empty() &&
         !detail::trim_unicode_whitespace(settings.ai.model).empty();
}

ProviderCredentials settings_provider_credentials(const Settings& settings, const std::string& name) {
  auto it = settings.providers.find(name);
  return it == settings.providers.end() ? ProviderCredentials{} : it->second;
}

std::optional<std::string> ai_settings_resolve_api_key(const ProviderCredentials& credentials) {
  if (credentials.api_key && !detail::trim_unicode_whitespace(*credentials.api_key).empty()) return credentials.api_key;
  if (credentials.api_key_env && !detail::trim_unicode_whitespace(*credentials.api_key_env).empty()) {
    // No variable can have a name with "=" or NUL in it; getenv would instead match a prefix
    // ("A=B" finds A when its value starts with "B=", "A\0B" finds A).
    const std::string& name = *credentials.api_key_env;
    if (name.find('=') != std::string::npos || name.find('\0') != std::string::npos) return std::nullopt;
    const char* value = std::getenv(name.c_str());
    if (value != nullptr && *value != '\0' && core::utf8_valid(value)) return std::string(value);
  }
  return std::nullopt;
}

}  // namespace velmora::settings
