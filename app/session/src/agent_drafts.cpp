// The drafts store for the assistant's project tools.

#include "velmora/session/agent_drafts.hpp"

#include "velmora/session/draft_identity.hpp"

namespace velmora::session {

namespace {

agent::DraftError agent_error(DraftError e) {
  using K = agent::DraftError::Kind;
  K kind = K::Other;
  switch (e.kind) {
    case DraftError::Kind::NotFound: kind = K::NotFound; break;
    case DraftError::Kind::PermissionDenied: kind = K::PermissionDenied; break;
    case DraftError::Kind::InvalidInput: kind = K::InvalidInput; break;
    case DraftError::Kind::AlreadyExists:
    case DraftError::Kind::InvalidData:
    case DraftError::Kind::Other: break;
  }
  return agent::DraftError{kind, std::move(e.message)};
}

}  // namespace

core::Result<fs::path, agent::DraftError> AgentDrafts::resolve_for_open(std::string_view draft_id) {
  auto project = drafts_->project_path(draft_id);
  if (!project) return core::err(agent_error(std::move(project).error()));
  return std::move(project).value();
}

core::Result<std::vector<agent::DraftEntry>, agent::DraftError> AgentDrafts::list() {
  auto listed = drafts_->list();
  if (!listed) return core::err(agent_error(std::move(listed).error()));
  std::vector<agent::DraftEntry> entries;
  for (DraftEntry& d : *listed) entries.push_back(agent::DraftEntry{std::move(d.name), std::move(d.project), d.modified});
  return entries;
}

core::Result<std::string, agent::DraftError> AgentDrafts::draft_id_of(const fs::path& project) {
  auto id = draft_id_from_project_path_under(drafts_->root(), project);
  if (!id) return core::err(agent_error(std::move(id).error()));
  return std::move(id).value();
}

}  // namespace velmora::session
