#pragma once
// Whether a path lies inside a folder, by its components alone: both absolute, something follows
// the folder, and all of it is normal names (no "..", "." or root). The folder itself is not
// inside itself.

#include <filesystem>

namespace velmora::session::detail {

inline bool strictly_inside(const std::filesystem::path& root, const std::filesystem::path& path) {
  if (!root.is_absolute() || !path.is_absolute()) return false;
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  if (p == path.end()) return false;
  for (; p != path.end(); ++p) {
    if (p->empty() || *p == ".." || *p == "." || p->has_root_directory()) return false;
  }
  return true;
}

}  // namespace velmora::session::detail
