#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "settings_io.hpp"
#include "settings_keys.hpp"
#include "settings_texts.hpp"
#include "text_util.hpp"
#include "toml_document.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/leftovers.hpp"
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
    return core::err(ReadFailure{{}, std::string(texts::kNotRegularFile)});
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
      return core::err(ReadFailure{{}, std::string(texts::kFileTooLarge)});
    }
  }
  ::close(fd);
  if (!core::utf8_valid(out)) return core::err(ReadFailure{{}, std::string(texts::kNotUtf8)});
  return out;
}

std::string settings_sibling_prefix(const fs::path& file, std::string_view tag) {
  std::string prefix(1, '.');
  prefix.append(file.filename().string()).append(".velmora-").append(tag).append("-");
  return prefix;
}

void remove_stale_settings_temporaries(const fs::path& path) {
  auto target = core::resolve_symlink_chain(path);
  if (!target || !target->has_filename()) return;
  core::remove_stale_temporaries(target->parent_path(), settings_sibling_prefix(*target, "tmp"));
}

const toml::table* standard_table(const toml::node* node) {
  if (node == nullptr) return nullptr;
  const toml::table* t = node->as_table();
  return (t != nullptr && !t->is_inline()) ? t : nullptr;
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

namespace detail {

core::Result<Settings, std::string> settings_from_text(std::string text) {
  Settings s;
  auto doc = TomlDocument::parse(std::move(text));
  if (!doc) return core::err(doc.error());
  const toml::table& root = doc->root();
  for (const SettingsKey& row : settings_keys()) {
    const toml::table* table = &root;
    for (const std::string& name : row.table) {
      table = standard_table(table->get(name));
      if (table == nullptr) break;
    }
    if (table != nullptr) row.read(table->get(row.key), s);
  }
  if (const toml::table* providers = standard_table(root.get("providers"))) {
    for (const auto& [name, node] : *providers) {
      const toml::table* p = standard_table(&node);
      if (p == nullptr) continue;
      auto text_at = [p](std::string_view key) -> std::optional<std::string> {
        const toml::node* n = p->get(key);
        if (n == nullptr || !n->is_string()) return std::nullopt;
        return n->as_string()->get();
      };
      s.providers[std::string(name.str())] = ProviderCredentials{text_at("api_key"), text_at("api_key_env")};
    }
  }
  return s;
}

}  // namespace detail

core::Result<Settings, std::string> load_settings(const fs::path& path) {
  // Killed saves leave full copies of the file, API keys included; nothing else is ever written.
  detail::remove_stale_settings_temporaries(path);
  auto text = detail::read_settings_text(path);
  if (!text) {
    if (text.error().not_found()) return Settings{};
    const auto& f = text.error();
    return core::err(core::fill(texts::kCouldNotRead, {path.string(), f.code ? core::os_error_text(f.code) : f.text}));
  }
  auto settings = detail::settings_from_text(std::move(*text));
  if (!settings) return core::err(core::fill(texts::kCouldNotParse, {path.string(), settings.error()}));
  return std::move(*settings);
}

std::optional<ApiProtocol> api_protocol_from_name(std::string_view name) {
  if (name == "chat" || name == "chat_completions" || name == "chat-completions") return ApiProtocol::ChatCompletions;
  if (name == "response" || name == "responses") return ApiProtocol::Responses;
  return std::nullopt;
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
