#pragma once
// The folders of the four caches whose files a project may use as media (download, LUTs, Lottie,
// templates), for the protected-media inventory: given only when each is well-formed and none
// overlaps another.

#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "velmora/settings/storage_layout.hpp"

namespace velmora::library {

using CacheRoot = std::pair<settings::CacheId, std::filesystem::path>;

// In the order download, luts, lottie, templates; none when a cache has no disk folder, a folder
// is empty, relative, holds a NUL or a ".." component or is a bare root, or two folders are equal
// or one lies inside the other (component by component: "luts" and "luts-old" are separate).
// Reads the layout under the caller's read access.
std::optional<std::array<CacheRoot, 4>> project_media_cache_roots(const settings::StorageLayout& layout);

}  // namespace velmora::library
