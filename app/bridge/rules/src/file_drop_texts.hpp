#pragma once
// The sentences shown when a file cannot be imported; "{}" filled in order by core::fill.

#include <string_view>

namespace velmora::bridge::rules::texts {

inline constexpr std::string_view kNotARegularFile =
    R"(Cannot import "{}": it is not a regular file (a device, pipe or folder cannot be imported).)";
inline constexpr std::string_view kCannotReadFile = R"(Cannot import "{}": {}.)";

}  // namespace velmora::bridge::rules::texts
