#pragma once
// The walk over the drafts root that the media inventories share: every folder holding a
// project file (any name), in the order the file system gives them, at most 10000 entries and
// 256 MiB of project files in total. Folders, links and files that cannot be used are counted
// as skipped; nothing is changed.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "velmora/models/project.hpp"

namespace velmora::session::detail {

struct DraftScan {
  std::uint64_t entries = 0;
  std::uint64_t loaded = 0;
  std::uint64_t total_bytes = 0;
  std::uint64_t skipped = 0;
  bool draft_limit = false;
  bool byte_limit = false;
};

// `visit` gets each loaded project; returning false ends the walk.
DraftScan scan_drafts(const std::filesystem::path& root, const std::function<bool(const models::Project&)>& visit);

}  // namespace velmora::session::detail
