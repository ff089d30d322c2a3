// meta.json: reading a draft's display name and replacing the file atomically.

#include <string>

#include "draft_checks.hpp"
#include "texts.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/session/draft_identity.hpp"
#include "velmora/session/draft_store.hpp"

namespace velmora::session {

namespace {

using detail::check_error;
using detail::os_error;
using Kind = DraftError::Kind;
using Step = core::ReplaceFailure::Step;

core::Decoded<DraftMeta> decode_meta(std::string_view text) {
  core::JsonParseOptions options;
  options.reject_duplicate_keys = true;  // two names: which one was meant is not known
  auto parsed = core::json_parse(text, options);
  if (!parsed) return core::err(parsed.error().display());
  DraftMeta meta;
  const core::FieldReader fields[] = {
      {"name", true, [&meta](core::Json&& v) -> core::Decoded<bool> {
         auto s = core::read_string(std::move(v));
         if (!s) return core::err(std::move(s).error());
         meta.name = std::move(s).value();
         return true;
       }}};
  auto read = core::read_record(std::move(parsed).value(), texts::kMetaRecord, fields);
  if (!read) return core::err(std::move(read).error());
  return meta;
}

std::string encode_meta(const DraftMeta& meta) {
  core::JsonWriter w(core::JsonWriter::Style::Compact);
  w.begin_object();
  w.key("name");
  w.value(std::string_view(meta.name));
  w.end_object();
  return std::move(w).take();
}

bool blank(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!core::is_unicode_white_space(core::utf8_next(text, pos))) return false;
  }
  return true;
}

MetaRead unreadable(std::string_view reason) {
  return MetaRead{std::string(texts::kUntitledProject), core::fill(texts::kMetaUnreadable, {reason})};
}

// The text of a failed replacement, in the metadata's own words.
DraftError replace_error(const core::ReplaceFailure& f, const fs::path& folder, const fs::path& destination) {
  const std::string e = core::os_error_text(f.replace_error);
  switch (f.step) {
    case Step::Symlink: return check_error(Kind::PermissionDenied, texts::kMetaSymlink, destination);
    case Step::NotRegular: return check_error(Kind::InvalidInput, texts::kMetaNotRegular, destination);
    case Step::Inspect: return os_error(texts::kOpInspectMetaEntry, destination, f.error);
    case Step::TempExhausted: return DraftError{Kind::AlreadyExists, std::string(texts::kStagedExhausted)};
    case Step::TempCreate: return os_error(texts::kOpCreateStaged, f.temp.empty() ? folder : f.temp, f.error);
    case Step::Write:
    case Step::WriteZero:
    case Step::Permissions: return os_error(texts::kOpWriteMeta, f.temp, f.error ? f.error : std::make_error_code(std::errc::io_error));
    case Step::Sync: return os_error(texts::kOpSyncMeta, f.temp, f.error);
    case Step::BackupExhausted: return DraftError{Kind::AlreadyExists, core::fill(texts::kMetaNoBackup, {e})};
    case Step::BackupInspect:
    case Step::BackupCreate:
    case Step::MoveAside:
      return DraftError{DraftError::kind_of(f.error), core::fill(texts::kMetaMoveAsideFailed, {e, core::os_error_text(f.error)})};
    case Step::InstallAfterBackup:
      if (!f.restore_error) {
        return DraftError{DraftError::kind_of(f.error), core::fill(texts::kMetaRestored, {core::os_error_text(f.error)})};
      }
      return DraftError{DraftError::kind_of(f.error),
                        core::fill(texts::kMetaRetained, {core::os_error_text(f.error), core::os_error_text(f.restore_error),
                                                          display_path_for_message(f.backup)})};
    case Step::Install:
    case Step::RecoveryInspect:
    case Step::NoParent:
    case Step::NoFileName:
    case Step::DirSync: break;
  }
  return os_error(texts::kOpPublishMeta, destination, f.error);
}

}  // namespace

std::string bound_draft_name(std::string_view name) {
  if (name.size() <= kDraftNameMaxBytes) return std::string(name);
  std::size_t cut = 0;
  std::size_t pos = 0;
  while (pos < name.size()) {
    char32_t cp = 0;
    std::size_t n = core::utf8_decode(name, pos, cp);
    if (n == 0) n = 1;  // an invalid byte counts as a character of its own
    if (pos + n > kDraftNameMaxBytes) break;
    pos += n;
    cut = pos;
  }
  return std::string(name.substr(0, cut));
}

MetaRead read_draft_meta(const fs::path& folder) {
  const fs::path file = folder / kMetaFileName;
  auto entry = detail::inspect_entry(file);
  if (!entry) return unreadable(core::os_error_text(entry.error()));
  if (!*entry) return MetaRead{std::string(texts::kUntitledProject), {}};
  if ((*entry)->is_symlink) return unreadable(texts::kMetaLinkReason);
  if (!(*entry)->is_regular) return unreadable(texts::kMetaNotFileReason);
  auto bytes = core::read_regular_file(file, kMetaMaxBytes, false);
  if (!bytes) {
    switch (bytes.error().kind) {
      case core::FileError::Kind::Symlink: return unreadable(texts::kMetaLinkReason);
      case core::FileError::Kind::NotRegular: return unreadable(texts::kMetaNotFileReason);
      case core::FileError::Kind::Io: break;
    }
    // The only failure of a file that stat saw as small enough is a read error or its growth.
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!ec && size > kMetaMaxBytes) return unreadable(texts::kMetaTooLargeReason);
    return unreadable(bytes.error().message);
  }
  auto meta = decode_meta(*bytes);
  if (!meta) return unreadable(meta.error());
  std::string name = bound_draft_name(meta->name);
  if (blank(name)) name = std::string(texts::kUntitledProject);
  return MetaRead{std::move(name), {}};
}

std::string read_draft_name(const fs::path& folder) { return read_draft_meta(folder).name; }

DraftResult<void> write_draft_meta(const fs::path& root, const fs::path& project, std::string_view name,
                                   core::FileOps& ops) {
  auto id = draft_id_from_project_path_under(root, project);
  if (!id) return core::err(std::move(id).error());
  auto canonical_root = detail::inspect_draft_root(root);
  if (!canonical_root) return core::err(std::move(canonical_root).error());
  if (!*canonical_root) return core::err(check_error(Kind::NotFound, texts::kMetaRootMissing, root));
  auto folder = detail::inspect_draft_dir(**canonical_root, *id);
  if (!folder) return core::err(std::move(folder).error());
  if (!*folder) return core::err(check_error(Kind::NotFound, texts::kMetaDirMissing, project));
  if (auto p = detail::inspect_draft_project_file(**folder); !p) return core::err(std::move(p).error());
  if (auto m = detail::check_draft_meta_path(**folder); !m) return core::err(std::move(m).error());
  // A meta.json that is there but unreadable is the user's to look at: never written over.
  const fs::path destination = **folder / kMetaFileName;
  if (!read_draft_meta(**folder).problem.empty()) {
    return core::err(check_error(Kind::InvalidData, texts::kMetaDamagedKept, destination));
  }

  const std::string bytes = encode_meta(DraftMeta{bound_draft_name(name)});
  if (bytes.size() > kMetaMaxBytes) return core::err(DraftError{Kind::InvalidData, std::string(texts::kMetaTooLarge)});

  // Checked once more right before the write: the root and the folder are still the ones found.
  if (auto v = detail::verify_draft_root_unchanged(root, **canonical_root); !v) return core::err(std::move(v).error());
  auto again = detail::inspect_draft_dir(**canonical_root, *id);
  if (!again) return core::err(std::move(again).error());
  if (!*again) return core::err(check_error(Kind::NotFound, texts::kMetaDirGone, project));
  if (**again != **folder) return core::err(check_error(Kind::PermissionDenied, texts::kMetaDirChanged, project));

  core::AtomicReplaceOptions options;
  const fs::path dir = **folder;
  options.sibling = [&dir](std::string_view marker) {
    const std::string pid = process_id_hex();
    if (marker == "tmp") return dir / ("." + std::string("meta-write-") + pid + "-" + draft_unique_suffix() + ".tmp");
    return dir / (".meta-backup-" + pid + "-" + draft_unique_suffix());
  };
  options.new_file_mode = 0644;
  auto replaced = core::atomic_replace(ops, destination, bytes, options);
  if (!replaced) {
    const core::ReplaceFailure& f = replaced.error();
    if (f.step == Step::DirSync) return {};  // the new file is in place; only its directory's flush failed
    if (f.temp_cleanup_error && f.temp_cleanup_error != std::errc::no_such_file_or_directory) {
      core::log_warn(texts::kTargetDrafts, texts::kLogStagedMetaCleanup,
                     {{"path", display_path_for_message(f.temp)}, {"error", core::os_error_text(f.temp_cleanup_error)}});
    }
    return core::err(replace_error(f, dir, destination));
  }
  return {};
}

}  // namespace velmora::session
