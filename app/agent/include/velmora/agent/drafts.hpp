#pragma once
// What the project tools need of the draft store (one folder per project under the data
// folder's "projects", each with "project.velmora" and "meta.json"): resolve a draft id for
// opening, list the drafts, and tell the draft id of a project file. Every inspection looks at
// the entry itself and never follows a link; a draft folder or file that is a link, not where
// it should be, or changes during the checks is refused.
//
// The session's draft store implements DraftStore (session::AgentDrafts), with the same checks
// as the launch screen's.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/result.hpp"

namespace velmora::agent {

namespace fs = std::filesystem;

struct DraftError {
  enum class Kind : std::uint8_t { NotFound, PermissionDenied, InvalidInput, Other };
  Kind kind = Kind::Other;
  std::string message;
};

struct DraftEntry {
  std::string name;
  fs::path project;
  std::optional<fs::file_time_type> modified;
};

class DraftStore {
 public:
  virtual ~DraftStore() = default;
  // The draft's project file, checked twice over (root, folder, file).
  virtual core::Result<fs::path, DraftError> resolve_for_open(std::string_view draft_id) = 0;
  virtual core::Result<std::vector<DraftEntry>, DraftError> list() = 0;
  // Pure path arithmetic: the path must be exactly <root>/<canonical id>/project.velmora.
  virtual core::Result<std::string, DraftError> draft_id_of(const fs::path& project) = 0;
};

}  // namespace velmora::agent
