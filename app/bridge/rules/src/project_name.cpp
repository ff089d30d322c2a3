#include "velmora/bridge/rules/project_name.hpp"

#include "velmora/core/display_text.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::bridge::rules {

std::string project_name_to_commit(std::string_view typed) {
  std::string kept;
  std::size_t pos = 0;
  while (pos < typed.size()) {
    char32_t c = 0;
    const std::size_t n = core::utf8_decode(typed, pos, c);
    if (n == 0) {  // invalid UTF-8 is dropped with the unsafe characters
      ++pos;
      continue;
    }
    pos += n;
    if (!core::is_unsafe_display_char(c)) core::utf8_append(kept, c);
  }
  // Trim by characters so that a multi-byte space (U+3000) goes too.
  std::size_t first = std::string::npos;
  std::size_t past_last = 0;
  pos = 0;
  while (pos < kept.size()) {
    const std::size_t at = pos;
    if (!core::is_unicode_white_space(core::utf8_next(kept, pos))) {
      if (first == std::string::npos) first = at;
      past_last = pos;
    }
  }
  if (first == std::string::npos) return {};
  return kept.substr(first, past_last - first);
}

}  // namespace velmora::bridge::rules
