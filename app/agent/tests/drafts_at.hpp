#pragma once
// The program's draft store over a scratch drafts root, as the agent reaches it.

#include <filesystem>
#include <memory>

#include "velmora/session/agent_drafts.hpp"
#include "velmora/session/data_folder_drafts.hpp"

namespace velmora::agent::testing {

inline std::shared_ptr<DraftStore> drafts_at(const std::filesystem::path& root) {
  return std::make_shared<session::AgentDrafts>(std::make_shared<session::DataFolderDrafts>(root));
}

}  // namespace velmora::agent::testing
