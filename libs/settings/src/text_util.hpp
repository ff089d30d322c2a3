#pragma once
// UTF-8 helpers of the settings library.

#include <string>
#include <string_view>

namespace velmora::settings::detail {

// Strips Unicode white space (the White_Space property) from both ends.
std::string_view trim_unicode_whitespace(std::string_view s);
// The first `max_chars` Unicode scalar values of `s`, and whether anything was cut.
std::string utf8_prefix(std::string_view s, std::size_t max_chars, bool* cut);

}  // namespace velmora::settings::detail
