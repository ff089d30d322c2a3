#pragma once
// The drafts store as the assistant's project tools reach it (listing the drafts, opening one by
// its id, telling the id of a project file): the same checks as the launch screen's.

#include <memory>

#include "velmora/agent/drafts.hpp"
#include "velmora/session/data_folder_drafts.hpp"

namespace velmora::session {

class AgentDrafts final : public agent::DraftStore {
 public:
  explicit AgentDrafts(std::shared_ptr<DataFolderDrafts> drafts) : drafts_(std::move(drafts)) {}

  core::Result<fs::path, agent::DraftError> resolve_for_open(std::string_view draft_id) override;
  core::Result<std::vector<agent::DraftEntry>, agent::DraftError> list() override;
  core::Result<std::string, agent::DraftError> draft_id_of(const fs::path& project) override;

 private:
  std::shared_ptr<DataFolderDrafts> drafts_;
};

}  // namespace velmora::session
