#pragma once
// UTF-8 helpers of the settings library.

#include <string>
#include <string_view>

namespace velmora::settings::detail {

bool is_valid_utf8(std::string_view s);
// Invalid sequences become U+FFFD, as a lossy path-to-text conversion does.
std::string utf8_lossy(std::string_view s);
// Strips Unicode white space (the White_Space property) from both ends.
std::string_view trim_unicode_whitespace(std::string_view s);
// The first `max_chars` Unicode scalar values of `s`, and whether anything was cut.
std::string utf8_prefix(std::string_view s, std::size_t max_chars, bool* cut);

}  // namespace velmora::settings::detail
