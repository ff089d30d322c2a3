#pragma once
// Small text helpers of the worker's handlers.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::worker {

// `text` without leading and trailing Unicode White_Space.
std::string trim_white_space(std::string_view text);

// A path as text, invalid UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace velmora::worker
