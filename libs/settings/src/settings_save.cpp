// Saving edits the existing document in place (so comments and unknown keys survive) and
// replaces the file through core::atomic_replace with the settings' own sibling names
// (".<file>.velmora-tmp-<pid>-<n>", ".<file>.velmora-backup-<pid>-<n>") and texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings_io.hpp"
#include "text_util.hpp"
#include "toml_document.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings/storage_error.hpp"

namespace velmora::settings {

namespace {

using detail::KeyPath;
using detail::TomlDocument;

std::string os_text(int e) { return core::os_error_text(std::error_code(e, std::system_category())); }

fs::path settings_sibling_path(const fs::path& file, std::string_view tag) {
  std::string name(1, '.');
  name.append(file.filename().string()).append(".velmora-").append(tag).append("-");
  name.append(std::to_string(::getpid())).append("-").append(std::to_string(core::next_sibling_number()));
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
  if (!core::utf8_valid(s)) {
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

// The failure of a replacement in the settings' own words; nullopt where the new file is in place
// (a directory that cannot be flushed does not fail a save).
std::optional<std::string> replace_failure_text(const std::string& p, const core::ReplaceFailure& f) {
  using Step = core::ReplaceFailure::Step;
  const std::string e = f.error ? core::os_error_text(f.error) : std::string("failed to write whole buffer");
  std::string message;
  switch (f.step) {
    case Step::DirSync: return std::nullopt;
    case Step::Inspect:
    case Step::Symlink:
    case Step::NotRegular: message = "could not read permissions for " + p + ": " + e; break;
    case Step::NoParent:
    case Step::NoFileName: message = "configuration path " + p + " has no parent directory"; break;
    case Step::TempCreate: message = "could not create a temporary configuration beside " + p + ": " + e; break;
    case Step::TempExhausted: message = "could not allocate a unique temporary configuration beside " + p; break;
    case Step::Permissions: message = "could not preserve permissions for " + p + ": " + e; break;
    case Step::Write:
    case Step::WriteZero: message = "could not write temporary configuration for " + p + ": " + e; break;
    case Step::Sync: message = "could not sync temporary configuration for " + p + ": " + e; break;
    case Step::Install:
      message = "could not install configuration at " + p + " with an atomic rename: " + e +
                "; the destination was absent, so no existing configuration required recovery";
      break;
    case Step::RecoveryInspect:
      message = "could not install configuration at " + p + " with an atomic rename: " +
                core::os_error_text(f.replace_error) + "; could not inspect the existing destination for recovery: " + e;
      break;
    case Step::BackupInspect:
    case Step::BackupCreate:
    case Step::BackupExhausted: {
      const std::string inner = f.step == Step::BackupExhausted
                                    ? "could not allocate a unique backup beside " + p
                                    : "could not inspect a backup path beside " + p + ": " + e;
      message = "could not replace configuration at " + p + " after atomic rename failed (" +
                core::os_error_text(f.replace_error) + "): " + inner + "; the existing configuration was left in place";
      break;
    }
    case Step::MoveAside:
      message = "could not replace configuration at " + p + ": atomic rename failed (" +
                core::os_error_text(f.replace_error) + "); moving the existing configuration to a backup also failed: " +
                e + "; the existing configuration was left in place";
      break;
    case Step::InstallAfterBackup:
      message = "could not install the new configuration at " + p + " after backing up the existing file: " + e;
      if (f.restore_error) {
        message += "; rollback failed: " + core::os_error_text(f.restore_error) +
                   "; the destination may be missing, and the original configuration backup was retained at " +
                   f.backup.string();
      } else {
        message += "; the original configuration was restored";
      }
      break;
  }
  if (f.temp_cleanup_error) {
    message += "; temporary-file cleanup also failed for " + f.temp.string() + ": " +
               core::os_error_text(f.temp_cleanup_error) + "; the temporary file may remain";
  }
  return message;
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

core::Result<void, std::string> save_settings(const fs::path& path, const Settings& settings, core::FileOps& ops) {
  const std::string p = path.string();
  // 1. The existing document.
  std::string existing;
  if (auto text = detail::read_settings_text(path)) {
    existing = std::move(*text);
  } else if (!text.error().not_found()) {
    const auto& f = text.error();
    return core::err("could not read " + p + ": " + (f.code ? core::os_error_text(f.code) : f.text));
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
  auto target = core::resolve_symlink_chain(path);
  if (!target) return core::err("could not read permissions for " + p + ": " + core::os_error_text(target.error()));
  const fs::path dest = *target;
  fs::path dir = dest.parent_path();
  if (dir.empty()) dir = ".";
  if (int e = create_dirs(dir)) return core::err("could not create " + dir.string() + ": " + os_text(e));

  // 6. Replace: the temporary is private from the start (the file holds API keys), an existing
  // file's permissions are kept.
  core::AtomicReplaceOptions options;
  options.sibling = [&dest](std::string_view marker) { return settings_sibling_path(dest, marker); };
  options.new_file_mode = 0600;
  options.refuse_links_and_special = false;
  options.backup_in_directory = false;
  auto replaced = core::atomic_replace(ops, dest, text, options);
  if (replaced) return {};
  if (auto message = replace_failure_text(p, replaced.error())) return core::err(std::move(*message));
  return {};
}

}  // namespace velmora::settings
