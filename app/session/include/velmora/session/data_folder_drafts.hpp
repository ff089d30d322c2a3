#pragma once
// The draft store bound to one drafts root (the data folder's "projects" in the program, a
// scratch folder in tests): the front door the session, the preview worker and the assistant
// use. Failures the caller cannot act on (a metadata write after a save) are logged here;
// creation, import, removal and listing return theirs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/result.hpp"
#include "velmora/session/draft_store.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::session {

class DataFolderDrafts final : public worker::DraftStore {
 public:
  explicit DataFolderDrafts(fs::path root) : root_(std::move(root)) {}

  const fs::path& root() const { return root_; }

  DraftResult<std::vector<DraftEntry>> list() const;
  // A new empty draft; the path its project is to be saved to.
  DraftResult<fs::path> create();
  DraftResult<fs::path> import(const fs::path& source);
  // <root>/<id>/project.velmora after checking the root, the folder and the file; an error when
  // the draft is not there or cannot be used.
  DraftResult<fs::path> project_path(std::string_view draft_id) const;
  // Removes the draft: true when removed, false when it was already gone. A refusal or failure is
  // logged ("draft deletion refused or failed") and returned.
  DraftResult<bool> remove(std::string_view draft_id);
  // Writes meta.json of the draft whose project this is; a failure is logged only.
  void write_meta(const fs::path& project, std::string_view name);

  // worker::DraftStore
  core::Result<fs::path, std::string> create_draft_folder() override;
  void update_draft_meta(const fs::path& project_file, const std::string& name) override;

 private:
  fs::path root_;
};

}  // namespace velmora::session
