#pragma once
// What cache maintenance (quota, clearing, moving a cache) asks before it touches the four
// project-media caches (downloads, LUTs, Lottie animations, templates): every file inside them
// that a project uses. One saved project, or every draft, each as a settings inventory whose
// counters say whether it is complete; at most 100000 paths are offered.
//
//   pool media, by path then id  ─┐
//   each track in display order,  ├─▶ filed under the cache whose folder holds it
//   each clip in timeline order:  │   (paths outside all four are not the caches' business)
//     its LUT, its Lottie file   ─┘

#include <filesystem>

#include "velmora/models/project.hpp"
#include "velmora/settings/neighbours.hpp"
#include "velmora/settings/storage_layout.hpp"

namespace velmora::session {

inline constexpr std::uint64_t kInventoryMaxPaths = 100000;

settings::ProtectedMediaInventory protected_media_of_project(const models::Project& project,
                                                             const settings::StorageLayout& layout);
settings::ProtectedMediaInventory protected_media_of_drafts(const std::filesystem::path& drafts_root,
                                                            const settings::StorageLayout& layout);

// The drafts store as the cache registry reaches it.
class DraftsMediaInventory final : public settings::DraftsStoreInventory {
 public:
  settings::ProtectedMediaInventory inventory(const std::filesystem::path& projects_root,
                                              const settings::StorageLayout& layout) override {
    return protected_media_of_drafts(projects_root, layout);
  }
};

}  // namespace velmora::session
