#pragma once
// Short names for the agent host's message building: fill a template, show a path, a number.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "velmora/core/format.hpp"
#include "velmora/settings/cache_json.hpp"

namespace velmora::agent::detail {

inline std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  return core::fill_placeholders(pattern, args);
}
inline std::string show(const std::filesystem::path& path) { return settings::path_display_text(path); }
inline std::string num(std::uint64_t v) { return std::to_string(v); }

}  // namespace velmora::agent::detail
