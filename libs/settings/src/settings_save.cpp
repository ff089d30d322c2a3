// Saving edits the existing document in place (so comments and unknown keys survive) and
// replaces the file through core::atomic_replace with the settings' own sibling names
// (".<file>.velmora-tmp-<pid>-<n>", ".<file>.velmora-backup-<pid>-<n>") and texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "settings_io.hpp"
#include "settings_keys.hpp"
#include "settings_texts.hpp"
#include "text_util.hpp"
#include "toml_document.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings/storage_error.hpp"

namespace velmora::settings {

namespace {

using detail::KeyPath;
using detail::SettingsKey;
using detail::settings_keys;
using detail::TomlDocument;

std::string os_text(int e) { return core::os_error_text(std::error_code(e, std::system_category())); }

fs::path settings_sibling_path(const fs::path& file, std::string_view tag) {
  std::string name = detail::settings_sibling_prefix(file, tag);
  name.append(std::to_string(::getpid())).append("-").append(std::to_string(core::next_sibling_number()));
  return file.parent_path() / name;
}

// ---- document edits ----

// An empty standard table; an inline table is a value Velmora does not own and is never removed.
bool table_is_empty(const TomlDocument& doc, const KeyPath& path) {
  return doc.is_standard_table(path) && doc.find(path)->as_table()->empty();
}

bool starts_with(const KeyPath& path, const KeyPath& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// Whether a row of `table` or of a table below it has something to write.
bool has_values(const KeyPath& table, const Settings& settings) {
  for (const SettingsKey& row : settings_keys()) {
    if (starts_with(row.table, table) && row.write(settings)) return true;
  }
  return false;
}

void edit_row(TomlDocument& doc, const SettingsKey& row, const Settings& settings) {
  const std::optional<std::string> value = row.write(settings);
  if (!value) {
    doc.remove_key(row.table, row.key);
    return;
  }
  KeyPath full = row.table;
  full.push_back(row.key);
  const toml::node* node = doc.find(full);
  if (node != nullptr && row.holds(*node, settings)) return;
  doc.set_value(row.table, row.key, *value);
}

// The table's rows, then its sub-tables in row order; the table is made when something is to be
// written into it and removed when it ends up empty.
void edit_table(TomlDocument& doc, const KeyPath& table, const Settings& settings) {
  const KeyPath parent(table.begin(), table.end() - 1);
  if (has_values(table, settings)) doc.ensure_table(parent, table.back());
  if (!doc.is_standard_table(table)) return;
  std::vector<KeyPath> subtables;
  for (const SettingsKey& row : settings_keys()) {
    if (row.table == table) {
      edit_row(doc, row, settings);
    } else if (row.table.size() == table.size() + 1 && starts_with(row.table, table) &&
               std::find(subtables.begin(), subtables.end(), row.table) == subtables.end()) {
      subtables.push_back(row.table);
    }
  }
  for (const KeyPath& sub : subtables) edit_table(doc, sub, settings);
  if (table_is_empty(doc, table)) doc.remove_key(parent, table.back());
}

// The top-level tables of the key table, in row order.
std::vector<KeyPath> top_tables() {
  std::vector<KeyPath> tops;
  for (const SettingsKey& row : settings_keys()) {
    const KeyPath top{row.table.front()};
    if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
  }
  return tops;
}

void toml_set_or_remove_string(TomlDocument& doc, const KeyPath& table, const std::string& key,
                               const std::optional<std::string>& value) {
  if (!value) {
    doc.remove_key(table, key);
    return;
  }
  KeyPath full = table;
  full.push_back(key);
  const toml::node* node = doc.find(full);
  if (node != nullptr && node->is_string() && node->as_string()->get() == *value) return;
  doc.set_value(table, key, detail::toml_render_string(*value));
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
    doc.ensure_table({}, "providers");
    doc.ensure_table(t, name);
    toml_set_or_remove_string(doc, {"providers", name}, "api_key", creds.api_key);
    toml_set_or_remove_string(doc, {"providers", name}, "api_key_env", creds.api_key_env);
  }
  if (!doc.is_standard_table(t)) return;
  for (const auto& name : settings_stale_provider_names(doc, providers)) doc.remove_key(t, name);
  if (table_is_empty(doc, t)) doc.remove_key({}, "providers");
}

// Whether the file written from `settings` holds an API key.
bool holds_api_key(const Settings& settings) {
  if (settings.ai.api_key) return true;
  for (const auto& [name, creds] : settings.providers) {
    if (creds.api_key) return true;
  }
  return false;
}

// ---- validation ----

std::optional<std::string> settings_path_to_toml(const std::optional<fs::path>& p, const char* message_key) {
  if (!p) return std::nullopt;
  const std::string& s = p->native();
  if (s.empty() || s[0] != '/') return core::fill(texts::kPathNotAbsolute, {message_key});
  if (!core::utf8_valid(s)) {
    return core::fill(texts::kPathNotUtf8, {message_key});
  }
  return std::nullopt;
}

std::optional<std::string> validate(const Settings& s) {
  if (!download_quota_mib_is_valid(s.storage.download_quota_mib)) {
    return core::fill(texts::kQuotaOutOfRange,
                      {std::to_string(kMinDownloadQuotaMib), std::to_string(kMaxDownloadQuotaMib)});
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
  const std::string e = f.error ? core::os_error_text(f.error) : std::string(texts::kWriteZero);
  const std::string replace = core::os_error_text(f.replace_error);
  std::string message;
  switch (f.step) {
    case Step::DirSync: return std::nullopt;
    case Step::Inspect:
    case Step::Symlink:
    case Step::NotRegular: message = core::fill(texts::kNoPermissions, {p, e}); break;
    case Step::NoParent:
    case Step::NoFileName: message = core::fill(texts::kNoParent, {p}); break;
    case Step::TempCreate: message = core::fill(texts::kTempNotCreated, {p, e}); break;
    case Step::TempExhausted: message = core::fill(texts::kTempExhausted, {p}); break;
    case Step::Permissions: message = core::fill(texts::kPermissionsNotKept, {p, e}); break;
    case Step::Write:
    case Step::WriteZero: message = core::fill(texts::kTempNotWritten, {p, e}); break;
    case Step::Sync: message = core::fill(texts::kTempNotSynced, {p, e}); break;
    case Step::Install: message = core::fill(texts::kInstallNoPrevious, {p, e}); break;
    case Step::RecoveryInspect: message = core::fill(texts::kInstallUninspectable, {p, replace, e}); break;
    case Step::BackupInspect:
    case Step::BackupCreate:
    case Step::BackupExhausted: {
      const std::string inner = f.step == Step::BackupExhausted ? core::fill(texts::kBackupExhausted, {p})
                                                                : core::fill(texts::kBackupUninspectable, {p, e});
      message = core::fill(texts::kBackupFailed, {p, replace, inner});
      break;
    }
    case Step::MoveAside: message = core::fill(texts::kMoveAsideFailed, {p, replace, e}); break;
    case Step::InstallAfterBackup:
      message = f.restore_error ? core::fill(texts::kRestoreFailed,
                                             {p, e, core::os_error_text(f.restore_error), f.backup.string()})
                                : core::fill(texts::kRestored, {p, e});
      break;
  }
  if (f.temp_cleanup_error) {
    message = core::fill(texts::kTempCleanupFailed,
                         {message, f.temp.string(), core::os_error_text(f.temp_cleanup_error)});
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
  // The keyed tables in file order; the providers' sub-tables, which are not rows, go before
  // [account] as they always have.
  for (const KeyPath& table : top_tables()) {
    if (table.front() == "account") edit_providers(doc, settings.providers);
    edit_table(doc, table, settings);
  }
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
    return core::err(core::fill(texts::kCouldNotRead, {p, f.code ? core::os_error_text(f.code) : f.text}));
  }
  auto edited = detail::settings_document_text(std::move(existing), settings);
  if (!edited) {
    const auto& f = edited.error();
    switch (f.kind) {
      case detail::SettingsTextFailure::Kind::Malformed:
        return core::err(core::fill(texts::kMalformed, {p}));
      case detail::SettingsTextFailure::Kind::Value: return core::err(f.message);
      case detail::SettingsTextFailure::Kind::Generated:
        return core::err(core::fill(texts::kGeneratedInvalid, {p}));
    }
  }
  const std::string text = std::move(*edited);

  // 5. The folder; a linked file is written where its link points.
  if (!path.has_filename()) return core::err(core::fill(texts::kNoParent, {p}));
  auto target = core::resolve_symlink_chain(path);
  if (!target) return core::err(core::fill(texts::kNoPermissions, {p, core::os_error_text(target.error())}));
  const fs::path dest = *target;
  fs::path dir = dest.parent_path();
  if (dir.empty()) dir = ".";
  if (dest != path) {
    // A link is followed only into a folder that exists: a save never makes folders wherever a
    // link happens to point.
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return core::err(core::fill(texts::kFolderNotCreated, {dir.string(), os_text(errno)}));
    if (!S_ISDIR(st.st_mode)) return core::err(core::fill(texts::kFolderNotCreated, {dir.string(), os_text(EEXIST)}));
  } else if (int e = create_dirs(dir)) {
    return core::err(core::fill(texts::kFolderNotCreated, {dir.string(), os_text(e)}));
  }

  // 6. Replace: the temporary is private from the start (the file holds API keys), an existing
  // file's permission bits are kept, but not setuid, setgid or sticky, and not the group's and
  // others' bits once the file holds a key.
  core::AtomicReplaceOptions options;
  options.sibling = [&dest](std::string_view marker) { return settings_sibling_path(dest, marker); };
  options.new_file_mode = 0600;
  options.kept_permissions = holds_api_key(settings) ? 0700 : 0777;
  options.stale_temp_prefix = detail::settings_sibling_prefix(dest, "tmp");
  options.refuse_links_and_special = false;
  options.backup_in_directory = false;
  auto replaced = core::atomic_replace(ops, dest, text, options);
  if (replaced) return {};
  if (auto message = replace_failure_text(p, replaced.error())) return core::err(std::move(*message));
  return {};
}

}  // namespace velmora::settings
