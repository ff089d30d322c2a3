#pragma once
// Small helpers shared by the storage code: path components and lstat-style inspection.

#include <sys/stat.h>

#include <cerrno>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "velmora/core/result.hpp"

namespace velmora::settings::detail {

// "/a//b/./c" gives {"/", "a", "b", "c"}; "." components are dropped, ".." kept.
std::vector<std::string> path_components(const std::filesystem::path& p);

// lstat; the error code on failure.
core::Result<struct stat, std::error_code> lstat_path(const std::filesystem::path& p);
core::Result<struct stat, std::error_code> stat_path(const std::filesystem::path& p);

inline bool is_real_dir(const struct stat& st) { return S_ISDIR(st.st_mode); }
inline bool is_link(const struct stat& st) { return S_ISLNK(st.st_mode); }

inline std::error_code errno_code(int e) { return {e, std::system_category()}; }
inline std::error_code last_errno() { return errno_code(errno); }

}  // namespace velmora::settings::detail
