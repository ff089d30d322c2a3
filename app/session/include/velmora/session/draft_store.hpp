#pragma once
// The draft store: creating, importing, removing and listing drafts, and each draft's meta.json
// (the name the launch screen shows). Every operation takes the drafts root, checks every path
// it touches without following a link, and changes the disk only by steps that complete or leave
// the previous state:
//
//   create   a new empty folder; removed again when it cannot be verified
//   import   the copy is written under a staged name, flushed, then renamed into place
//   meta     written under a staged name, flushed, renamed over meta.json (with a backup and
//            restore when that rename fails); a damaged meta.json is never replaced
//   delete   the folder is renamed to a tombstone in the root, then the tombstone is removed
//
// Listing never lets one bad folder hide the others: a draft whose folder or meta.json cannot
// be used is listed with the reason (`problem`), and its bytes are left alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/file_ops.hpp"
#include "velmora/session/draft_error.hpp"

namespace velmora::session {

namespace fs = std::filesystem;

inline constexpr std::size_t kMetaMaxBytes = 8192;
inline constexpr std::size_t kDraftNameMaxBytes = 512;

// meta.json: the compact JSON {"name":"..."}.
struct DraftMeta {
  std::string name;
};

struct NewDraft {
  fs::path project;           // <root as passed>/<id>/project.velmora; not written yet
  fs::path canonical_root;
  fs::path canonical_folder;  // the new, empty draft folder
};

struct DraftEntry {
  std::string id;
  std::string name;                             // the meta name, else "Untitled project"
  fs::path project;                             // <root as passed>/<id>/project.velmora
  std::optional<fs::file_time_type> modified;   // the project file's last write
  std::string problem;                          // empty, or why this draft cannot be used as it is
};

// What a draft's meta.json says: the name to show, and why the file is unusable when it is
// (a missing file is not a problem; a blank name shows "Untitled project").
struct MetaRead {
  std::string name;
  std::string problem;
};

DraftResult<NewDraft> create_draft_dir(const fs::path& root);
// Copies `source` into a new draft, named after the file's stem; the new project path.
DraftResult<fs::path> import_project_file(const fs::path& root, const fs::path& source);
// Removes the draft of `project`: true when removed, false when it was not there.
DraftResult<bool> delete_draft_dir(const fs::path& root, const fs::path& project);
// Newest project first; equal times by project path; drafts without a readable time last.
DraftResult<std::vector<DraftEntry>> list_drafts(const fs::path& root);

MetaRead read_draft_meta(const fs::path& folder);
std::string read_draft_name(const fs::path& folder);
// At most 512 bytes, cut on a character boundary.
std::string bound_draft_name(std::string_view name);
DraftResult<void> write_draft_meta(const fs::path& root, const fs::path& project, std::string_view name,
                                   core::FileOps& ops = core::system_file_ops());

}  // namespace velmora::session
