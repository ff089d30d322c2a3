// The draft checks the project tools rely on, directly over the file system.

#include <sys/stat.h>

#include <algorithm>

#include "fmt.hpp"
#include "texts.hpp"
#include "records_text.hpp"
#include "velmora/agent/drafts.hpp"
#include "velmora/agent/records.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::agent {

using core::fill;
using detail::show;
using Kind = DraftError::Kind;

namespace {

constexpr std::string_view kProjectFile = "project.velmora";
constexpr std::uint64_t kMetaMaxBytes = 8192;

DraftError check(Kind kind, std::string_view message, const fs::path& path) {
  return DraftError{kind, fill(texts::kDraftCheck, {message, show(path)})};
}
DraftError os(std::string_view operation, const fs::path& path, int code) {
  const std::error_code ec(code, std::generic_category());
  const Kind kind = code == ENOENT ? Kind::NotFound : code == EACCES || code == EPERM ? Kind::PermissionDenied : Kind::Other;
  return DraftError{kind, fill(texts::kDraftOperation, {operation, show(path), ec.message()})};
}

enum class EntryType { Absent, Link, Directory, Other };
struct Inspected {
  EntryType type = EntryType::Absent;
  int error = 0;  // errno when the inspection failed for another reason than absence
};
Inspected inspect(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Inspected{EntryType::Absent, errno == ENOENT ? 0 : errno};
  if (S_ISLNK(st.st_mode)) return {EntryType::Link, 0};
  if (S_ISDIR(st.st_mode)) return {EntryType::Directory, 0};
  return {EntryType::Other, 0};
}

core::Result<std::optional<fs::path>, DraftError> inspect_root(const fs::path& root) {
  const Inspected i = inspect(root);
  if (i.error != 0) return core::err(os("inspect draft root", root, i.error));
  if (i.type == EntryType::Absent) return std::optional<fs::path>();
  if (i.type == EntryType::Link) return core::err(check(Kind::PermissionDenied, texts::kDraftRootLink, root));
  if (i.type != EntryType::Directory) return core::err(check(Kind::InvalidInput, texts::kDraftRootNotDir, root));
  std::error_code ec;
  fs::path canonical = fs::canonical(root, ec);
  if (ec) return core::err(os("canonicalize draft root", root, ec.value()));
  const Inspected again = inspect(canonical);
  if (again.error != 0) return core::err(os("inspect canonical draft root", canonical, again.error));
  if (again.type != EntryType::Directory) {
    return core::err(check(Kind::PermissionDenied, texts::kDraftRootNotReal, canonical));
  }
  return std::optional<fs::path>(std::move(canonical));
}

core::Result<void, DraftError> verify_root(const fs::path& root, const fs::path& canonical) {
  auto now = inspect_root(root);
  if (!now) return core::err(std::move(now).error());
  if (!*now) return core::err(check(Kind::NotFound, texts::kDraftRootGone, root));
  if (**now != canonical) return core::err(check(Kind::PermissionDenied, texts::kDraftRootChanged, root));
  return {};
}

core::Result<std::optional<fs::path>, DraftError> inspect_dir(const fs::path& canonical_root, std::string_view id) {
  const fs::path folder = canonical_root / std::string(id);
  const Inspected i = inspect(folder);
  if (i.error != 0) return core::err(os("inspect draft directory", folder, i.error));
  if (i.type == EntryType::Absent) return std::optional<fs::path>();
  if (i.type == EntryType::Link) return core::err(check(Kind::PermissionDenied, texts::kDraftDirLink, folder));
  if (i.type != EntryType::Directory) return core::err(check(Kind::InvalidInput, texts::kDraftDirNotDir, folder));
  std::error_code ec;
  fs::path canonical = fs::canonical(folder, ec);
  if (ec) return core::err(os("canonicalize draft directory", folder, ec.value()));
  if (canonical.parent_path() != canonical_root) {
    return core::err(check(Kind::PermissionDenied, texts::kDraftDirOutside, folder));
  }
  const Inspected again = inspect(canonical);
  if (again.error != 0) return core::err(os("reinspect canonical draft directory", canonical, again.error));
  if (again.type != EntryType::Directory) {
    return core::err(check(Kind::PermissionDenied, texts::kDraftDirNotReal, canonical));
  }
  return std::optional<fs::path>(std::move(canonical));
}

core::Result<bool, DraftError> inspect_project_file(const fs::path& folder) {
  const fs::path file = folder / kProjectFile;
  const Inspected i = inspect(file);
  if (i.error != 0) return core::err(os("inspect draft project file", file, i.error));
  if (i.type == EntryType::Absent) return false;
  if (i.type == EntryType::Link) return core::err(check(Kind::PermissionDenied, texts::kDraftFileLink, file));
  if (i.type == EntryType::Directory) {
    return core::err(check(Kind::InvalidInput, texts::kDraftFileNotRegular, file));
  }
  return true;
}

std::string read_draft_name(const fs::path& folder) {
  const std::string kFallback(texts::kDraftUntitled);
  auto bytes = core::read_regular_file(folder / "meta.json", kMetaMaxBytes, false);
  if (!bytes) return kFallback;
  auto meta = decode_draft_meta(*bytes);
  if (!meta) return kFallback;
  std::string name = meta->name;
  if (name.size() > 512) {
    std::size_t cut = 512;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  const bool blank = std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
  return blank ? kFallback : name;
}

class FsDraftStore final : public DraftStore {
 public:
  explicit FsDraftStore(fs::path root) : root_(std::move(root)) {}

  core::Result<fs::path, DraftError> resolve_for_open(std::string_view id) override {
    if (!is_canonical_draft_id(id)) {
      return core::err(DraftError{Kind::InvalidInput, std::string(texts::kDraftIdNotCanonical)});
    }
    const fs::path project = root_ / std::string(id) / kProjectFile;
    if (auto d = draft_id_of(project); !d) return core::err(std::move(d).error());
    auto root = inspect_root(root_);
    if (!root) return core::err(std::move(root).error());
    if (!*root) return core::err(check(Kind::NotFound, texts::kDraftRootMissing, root_));
    auto dir = inspect_dir(**root, id);
    if (!dir) return core::err(std::move(dir).error());
    if (!*dir) return core::err(check(Kind::NotFound, texts::kDraftDirMissing, root_ / std::string(id)));
    auto file = inspect_project_file(**dir);
    if (!file) return core::err(std::move(file).error());
    if (!*file) return core::err(check(Kind::NotFound, texts::kDraftFileMissing, **dir / kProjectFile));
    if (auto v = verify_root(root_, **root); !v) return core::err(std::move(v).error());
    auto dir_again = inspect_dir(**root, id);
    if (!dir_again) return core::err(std::move(dir_again).error());
    if (!*dir_again) return core::err(check(Kind::NotFound, texts::kDraftDirGone, **dir));
    if (**dir_again != **dir) return core::err(check(Kind::PermissionDenied, texts::kDraftDirChanged, **dir));
    auto file_again = inspect_project_file(**dir);
    if (!file_again) return core::err(std::move(file_again).error());
    if (!*file_again) {
      return core::err(check(Kind::NotFound, texts::kDraftFileGone, **dir / kProjectFile));
    }
    if (auto v = verify_root(root_, **root); !v) return core::err(std::move(v).error());
    return project;
  }

  core::Result<std::vector<DraftEntry>, DraftError> list() override {
    auto root = inspect_root(root_);
    if (!root) return core::err(std::move(root).error());
    std::vector<DraftEntry> out;
    if (!*root) return out;
    std::error_code ec;
    fs::directory_iterator it(**root, ec);
    if (ec) return core::err(os("read draft root", **root, ec.value()));
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const std::string name = it->path().filename().string();
      if (!core::utf8_valid(name) || name.rfind(".velmora-delete-", 0) == 0 || !is_canonical_draft_id(name)) continue;
      if (inspect(it->path()).type != EntryType::Directory) continue;
      const fs::path file = it->path() / kProjectFile;
      const Inspected f = inspect(file);
      if (f.error != 0 || f.type == EntryType::Absent || f.type == EntryType::Link || f.type == EntryType::Directory) continue;
      DraftEntry entry;
      entry.name = read_draft_name(it->path());
      entry.project = root_ / name / kProjectFile;
      std::error_code time_ec;
      const auto written = fs::last_write_time(file, time_ec);
      if (!time_ec) entry.modified = written;
      out.push_back(std::move(entry));
    }
    if (auto v = verify_root(root_, **root); !v) return core::err(std::move(v).error());
    return out;
  }

  core::Result<std::string, DraftError> draft_id_of(const fs::path& project) override {
    return draft_id_from_project_path_under(root_, project);
  }

 private:
  fs::path root_;
};

}  // namespace

bool is_canonical_draft_id(std::string_view id) {
  if (id.size() < 3 || id.size() > 49) return false;
  const std::size_t dash = id.find('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view time = id.substr(0, dash);
  const std::string_view seq = id.substr(dash + 1);
  if (seq.find('-') != std::string_view::npos) return false;
  if (time.empty() || time.size() > 32 || seq.empty() || seq.size() > 16) return false;
  for (std::string_view part : {time, seq}) {
    if (part.size() > 1 && part[0] == '0') return false;
    for (char c : part) {
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
  }
  return true;
}

core::Result<std::string, DraftError> draft_id_from_project_path_under(const fs::path& root, const fs::path& project) {
  const auto invalid = [&project](std::string_view reason) {
    return DraftError{Kind::InvalidInput, fill(texts::kDraftInvalidPath, {show(project), reason})};
  };
  if (project.filename().string() != kProjectFile) return core::err(invalid(texts::kDraftFileName));
  if (!project.has_parent_path()) return core::err(invalid(texts::kDraftNoDir));
  const fs::path folder = project.parent_path();
  if (folder.filename().empty()) return core::err(invalid(texts::kDraftNoId));
  const std::string id = folder.filename().string();
  if (!core::utf8_valid(id)) return core::err(invalid(texts::kDraftIdNotUtf8));
  if (!is_canonical_draft_id(id)) return core::err(invalid(texts::kDraftIdNotCanonical));
  if ((root / id / kProjectFile).native() != project.native()) {
    return core::err(invalid(texts::kDraftNotExact));
  }
  return id;
}

std::shared_ptr<DraftStore> fs_draft_store(fs::path drafts_root) {
  return std::make_shared<FsDraftStore>(std::move(drafts_root));
}

}  // namespace velmora::agent
