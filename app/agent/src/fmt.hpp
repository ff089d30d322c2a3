#pragma once
// The agent host's log target, and short names for message building: a path and a number as text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "velmora/core/format.hpp"
#include "velmora/settings/cache_json.hpp"

namespace velmora::agent::detail {

inline constexpr std::string_view kLogTarget = "velmora_agent::agent";

inline std::string show(const std::filesystem::path& path) { return settings::path_display_text(path); }
inline std::string num(std::uint64_t v) { return std::to_string(v); }

}  // namespace velmora::agent::detail
