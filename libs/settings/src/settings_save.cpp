// Saving edits the existing document in place (so comments and unknown keys survive) and
// replaces the file atomically: a fresh sibling is written and flushed, then renamed over it;
// when that rename fails, a backup route with rollback keeps the old file recoverable.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "settings_io.hpp"
#include "text_util.hpp"
#include "toml_document.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings/storage_error.hpp"

namespace velmora::settings {

namespace {

using detail::KeyPath;
using detail::TomlDocument;

std::atomic<std::uint64_t> g_sibling_counter{0};

std::string os_text(int e) { return io_error_text(std::error_code(e, std::system_category())); }

fs::path settings_sibling_path(const fs::path& file, std::string_view tag) {
  std::string name(1, '.');
  name.append(file.filename().string()).append(".velmora-").append(tag).append("-");
  name.append(std::to_string(::getpid())).append("-").append(std::to_string(g_sibling_counter.fetch_add(1)));
  return file.parent_path() / name;
}

// ---- document edits ----

void toml_set_string_if_changed(TomlDocument& doc, const KeyPath& table, const std::string& key, const std::string& value) {
  KeyPath full = table;
  full.push_back(key);
  const toml::node* node = doc.find(full);
  if (node != nullptr && node->is_string() && node->as_string()->get() == value) return;
  doc.set_value(table, key, detail::toml_render_string(value));
}

void toml_set_or_remove_string(TomlDocument& doc, const KeyPath& table, const std::string& key,
                          const std::optional<std::string>& value) {
  if (value) {
    toml_set_string_if_changed(doc, table, key, *value);
  } else {
    doc.remove_key(table, key);
  }
}

// Makes table.key hold a standard table (a new empty one replaces anything else there).
void toml_ensure_table(TomlDocument& doc, const KeyPath& table, const std::string& key) { doc.ensure_table(table, key); }

void toml_ensure_paths_table(TomlDocument& doc) { toml_ensure_table(doc, {"storage"}, "paths"); }

// An empty standard table; an inline table is a value Velmora does not own and is never removed.
bool table_is_empty(const TomlDocument& doc, const KeyPath& path) {
  return doc.is_standard_table(path) && doc.find(path)->as_table()->empty();
}

void edit_ai(TomlDocument& doc, const AiSettings& ai) {
  toml_ensure_table(doc, {}, "ai");
  const KeyPath t{"ai"};
  toml_set_string_if_changed(doc, t, "base_url", ai.base_url);
  toml_set_string_if_changed(doc, t, "model", ai.model);
  toml_set_or_remove_string(doc, t, "api_protocol",
                       ai.api_protocol == ApiProtocol::Responses ? std::optional<std::string>("responses") : std::nullopt);
  toml_set_or_remove_string(doc, t, "reasoning_summary",
                       ai.reasoning_summary == ReasoningSummary::Off ? std::optional<std::string>("off") : std::nullopt);
  toml_set_or_remove_string(doc, t, "api_key", ai.api_key);
  toml_set_or_remove_string(doc, t, "api_key_env", ai.api_key_env);
  if (ai.use_account) {
    doc.set_value(t, "use_account", "true");
  } else {
    doc.remove_key(t, "use_account");
  }
  toml_set_or_remove_string(doc, t, "autonomy",
                       ai.autonomy == Autonomy::Full ? std::optional<std::string>("full") : std::nullopt);
}

const char* theme_text(Theme theme) {
  switch (theme) {
    case Theme::Default: return "default";
    case Theme::Ember: return "ember";
    case Theme::DarkBlue: return "dark-blue";
  }
  return "dark-blue";
}

std::optional<std::string> path_text(const std::optional<fs::path>& p) {
  if (!p) return std::nullopt;
  return p->string();
}

// Writes [storage] download_quota_mib unless it already holds that very integer.
void settings_write_quota(TomlDocument& doc, std::uint64_t quota) {
  const toml::node* node = doc.find({"storage", "download_quota_mib"});
  bool same = node != nullptr && node->is_integer() && node->as_integer()->get() == static_cast<std::int64_t>(quota);
  if (!same) doc.set_value({"storage"}, "download_quota_mib", std::to_string(quota));
}

void edit_storage(TomlDocument& doc, const StorageSettings& storage) {
  bool any_path = false;
  for (const auto& f : kStoragePathFields) any_path = any_path || (storage.paths.*f.member).has_value();
  if (any_path || storage.download_quota_mib != kDefaultDownloadQuotaMib || storage.root) {
    toml_ensure_table(doc, {}, "storage");
  }
  const KeyPath t{"storage"};
  if (!doc.is_standard_table(t)) return;
  toml_set_or_remove_string(doc, t, "root", path_text(storage.root));
  if (storage.download_quota_mib == kDefaultDownloadQuotaMib) {
    doc.remove_key(t, "download_quota_mib");
  } else {
    settings_write_quota(doc, storage.download_quota_mib);
  }
  if (any_path) toml_ensure_paths_table(doc);
  const KeyPath paths{"storage", "paths"};
  if (doc.is_standard_table(paths)) {
    for (const auto& f : kStoragePathFields) toml_set_or_remove_string(doc, paths, f.key, path_text(storage.paths.*f.member));
    if (table_is_empty(doc, paths)) doc.remove_key(t, "paths");
  }
  if (table_is_empty(doc, t)) doc.remove_key({}, "storage");
}

// Names of the [providers.<name>] sub-tables that the record does not hold; other values under
// [providers] are not sub-tables and are left alone.
std::vector<std::string> settings_stale_provider_names(const TomlDocument& doc,
                                                       const std::map<std::string, ProviderCredentials>& providers) {
  std::vector<std::string> stale;
  for (const auto& [key, node] : *doc.find({"providers"})->as_table()) {
    const toml::table* sub = node.as_table();
    std::string name(key.str());
    if (sub != nullptr && !sub->is_inline() && providers.count(name) == 0) stale.push_back(name);
  }
  return stale;
}

void edit_providers(TomlDocument& doc, const std::map<std::string, ProviderCredentials>& providers) {
  const KeyPath t{"providers"};
  for (const auto& [name, creds] : providers) {
    toml_ensure_table(doc, {}, "providers");
    toml_ensure_table(doc, t, name);
    toml_set_or_remove_string(doc, {"providers", name}, "api_key", creds.api_key);
    toml_set_or_remove_string(doc, {"providers", name}, "api_key_env", creds.api_key_env);
  }
  if (!doc.is_standard_table(t)) return;
  for (const auto& name : settings_stale_provider_names(doc, providers)) doc.remove_key(t, name);
  if (table_is_empty(doc, t)) doc.remove_key({}, "providers");
}

void edit_account(TomlDocument& doc, const AccountSettings& account) {
  const KeyPath t{"account"};
  auto one = [&](const char* key, const std::string& value) {
    if (!value.empty()) {
      toml_ensure_table(doc, {}, "account");
      toml_set_string_if_changed(doc, t, key, value);
    } else if (doc.is_standard_table(t)) {
      doc.remove_key(t, key);
    }
  };
  one("base_url", account.base_url);
  one("auth_base_url", account.auth_base_url);
  if (table_is_empty(doc, t)) doc.remove_key({}, "account");
}

// ---- validation ----

std::optional<std::string> settings_path_to_toml(const std::optional<fs::path>& p, const char* message_key) {
  if (!p) return std::nullopt;
  const std::string& s = p->native();
  if (s.empty() || s[0] != '/') return "storage." + std::string(message_key) + " must be an absolute path";
  if (!detail::is_valid_utf8(s)) {
    return "storage." + std::string(message_key) + " is not valid UTF-8 and cannot be written to TOML";
  }
  return std::nullopt;
}

std::optional<std::string> validate(const Settings& s) {
  if (!download_quota_mib_is_valid(s.storage.download_quota_mib)) {
    return "storage.download_quota_mib must be between " + std::to_string(kMinDownloadQuotaMib) + " and " +
           std::to_string(kMaxDownloadQuotaMib) + " MiB";
  }
  if (auto e = settings_path_to_toml(s.storage.root, "root")) return e;
  for (const auto& f : kStoragePathFields) {
    if (auto e = settings_path_to_toml(s.storage.paths.*f.member, f.message_key)) return e;
  }
  return std::nullopt;
}

// ---- file ----

// Creates missing folders of `dir` with mode 0700.
int create_dirs(const fs::path& dir) {
  struct stat st {};
  // Something else in the folder's place: what mkdir itself reports there.
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : EEXIST;
  if (errno != ENOENT) return errno;
  fs::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir) {
    if (int e = create_dirs(parent)) return e;
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

// Where the bytes really go: the final target of a chain of symbolic links, so that saving
// through a linked config.toml updates the target and keeps the link.
core::Result<fs::path, int> resolve_link_target(const fs::path& path) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      return core::err(errno);
    }
    if (!S_ISLNK(st.st_mode)) return current;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size());
    if (n < 0) return core::err(errno);
    fs::path target(std::string(buf.data(), static_cast<std::size_t>(n)));
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return core::err(ELOOP);
}

std::string settings_cleanup_temp_file(std::string message, const fs::path& temp) {
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    message += "; temporary-file cleanup also failed for " + temp.string() + ": " + os_text(errno) +
               "; the temporary file may remain";
  }
  return message;
}

std::string backup_route(const fs::path& shown, const fs::path& dest, const fs::path& temp, std::error_code e1,
                         FileOps& ops, bool* installed) {
  const std::string p = shown.string();
  const std::string e1t = io_error_text(e1);
  struct stat st {};
  if (::lstat(dest.c_str(), &st) != 0) {
    if (errno == ENOENT) {
      return "could not install configuration at " + p + " with an atomic rename: " + e1t +
             "; the destination was absent, so no existing configuration required recovery";
    }
    return "could not install configuration at " + p + " with an atomic rename: " + e1t +
           "; could not inspect the existing destination for recovery: " + os_text(errno);
  }
  std::optional<fs::path> backup;
  std::string inner;
  for (int attempt = 0; attempt < 128 && !backup && inner.empty(); ++attempt) {
    fs::path candidate = settings_sibling_path(dest, "backup");
    struct stat bst {};
    if (::lstat(candidate.c_str(), &bst) == 0) continue;
    if (errno != ENOENT) {
      inner = "could not inspect a backup path beside " + p + ": " + os_text(errno);
    } else {
      backup = candidate;
    }
  }
  if (!backup && inner.empty()) inner = "could not allocate a unique backup beside " + p;
  if (!backup) {
    return "could not replace configuration at " + p + " after atomic rename failed (" + e1t + "): " + inner +
           "; the existing configuration was left in place";
  }
  if (auto e3 = ops.rename_noreplace(dest, *backup)) {
    return "could not replace configuration at " + p + ": atomic rename failed (" + e1t +
           "); moving the existing configuration to a backup also failed: " + io_error_text(e3) +
           "; the existing configuration was left in place";
  }
  auto e4 = ops.rename_replace(temp, dest);
  if (!e4) {
    ::unlink(backup->c_str());
    *installed = true;
    return {};
  }
  if (auto e5 = ops.rename_replace(*backup, dest)) {
    return "could not install the new configuration at " + p + " after backing up the existing file: " +
           io_error_text(e4) + "; rollback failed: " + io_error_text(e5) +
           "; the destination may be missing, and the original configuration backup was retained at " +
           backup->string();
  }
  return "could not install the new configuration at " + p + " after backing up the existing file: " +
         io_error_text(e4) + "; the original configuration was restored";
}

}  // namespace

namespace detail {

core::Result<std::string, SettingsTextFailure> settings_document_text(std::string existing, const Settings& settings) {
  using Kind = SettingsTextFailure::Kind;
  auto parsed = TomlDocument::parse(std::move(existing));
  if (!parsed) return core::err(SettingsTextFailure{Kind::Malformed, {}});
  TomlDocument doc = std::move(*parsed);
  // Values are checked before anything changes.
  if (auto e = validate(settings)) return core::err(SettingsTextFailure{Kind::Value, *e});
  edit_ai(doc, settings.ai);
  toml_ensure_table(doc, {}, "appearance");
  toml_set_string_if_changed(doc, {"appearance"}, "theme", theme_text(settings.appearance.theme));
  edit_storage(doc, settings.storage);
  edit_providers(doc, settings.providers);
  edit_account(doc, settings.account);
  // The new text must parse before it is written anywhere.
  if (!doc.ok() || !TomlDocument::parse(doc.text())) return core::err(SettingsTextFailure{Kind::Generated, {}});
  return doc.text();
}

}  // namespace detail

core::Result<void, std::string> save_settings(const fs::path& path, const Settings& settings, FileOps& ops) {
  const std::string p = path.string();
  // 1. The existing document.
  std::string existing;
  if (auto text = detail::read_settings_text(path)) {
    existing = std::move(*text);
  } else if (!text.error().not_found()) {
    const auto& f = text.error();
    return core::err("could not read " + p + ": " + (f.code ? io_error_text(f.code) : f.text));
  }
  auto edited = detail::settings_document_text(std::move(existing), settings);
  if (!edited) {
    const auto& f = edited.error();
    switch (f.kind) {
      case detail::SettingsTextFailure::Kind::Malformed:
        return core::err("could not parse " + p + ": the existing configuration is malformed");
      case detail::SettingsTextFailure::Kind::Value: return core::err(f.message);
      case detail::SettingsTextFailure::Kind::Generated:
        return core::err("could not validate generated configuration for " + p);
    }
  }
  const std::string text = std::move(*edited);

  // 5. The folder; a linked file is written where its link points.
  if (!path.has_filename()) return core::err("configuration path " + p + " has no parent directory");
  auto target = resolve_link_target(path);
  if (!target) return core::err("could not read permissions for " + p + ": " + os_text(target.error()));
  const fs::path dest = *target;
  fs::path dir = dest.parent_path();
  if (dir.empty()) dir = ".";
  if (int e = create_dirs(dir)) return core::err("could not create " + dir.string() + ": " + os_text(e));

  // 6. Permissions to keep.
  std::optional<mode_t> mode;
  struct stat st {};
  if (::stat(dest.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return core::err("could not read permissions for " + p + ": " + os_text(errno));
  }

  // 7. The temporary sibling, created new and private.
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 128 && fd < 0; ++attempt) {
    temp = settings_sibling_path(dest, "tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      return core::err("could not create a temporary configuration beside " + p + ": " + os_text(errno));
    }
  }
  if (fd < 0) return core::err("could not allocate a unique temporary configuration beside " + p);

  // 8. Write, keep permissions, flush.
  auto fail_fd = [&](std::string message) {
    ::close(fd);
    return core::err(settings_cleanup_temp_file(std::move(message), temp));
  };
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail_fd("could not write temporary configuration for " + p + ": " + os_text(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (mode && ::fchmod(fd, *mode) != 0) {
    return fail_fd("could not preserve permissions for " + p + ": " + os_text(errno));
  }
  if (::fsync(fd) != 0) return fail_fd("could not sync temporary configuration for " + p + ": " + os_text(errno));
  ::close(fd);

  // 9. Replace in one step.
  auto e1 = ops.rename_replace(temp, dest);
  if (!e1) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
    return {};
  }
  // 10. The backup route.
  bool installed = false;
  std::string message = backup_route(path, dest, temp, e1, ops, &installed);
  if (installed) return {};
  return core::err(settings_cleanup_temp_file(std::move(message), temp));
}

}  // namespace velmora::settings
