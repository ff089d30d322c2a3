#pragma once
// The schema stamp that every project and template document carries. Reading, writing and the
// supported-version checks belong to the file format (persist/); the record lives here because
// the project and ModelError hold it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::models {

struct ProjectSchema {
  std::uint32_t version = 0;
  std::string kind;
  std::vector<std::string> extensions;

  friend bool operator==(const ProjectSchema&, const ProjectSchema&) = default;
};

// ProjectSchema { version: 3, kind: "velmora.project", extensions: ["a", "b"] }
// (texts quoted by core::debug_quoted).
std::string debug_string(const ProjectSchema& schema);

}  // namespace velmora::models
