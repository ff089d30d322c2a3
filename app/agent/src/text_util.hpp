#pragma once
// Counting and cutting text by characters (Unicode scalar values), for the limits the agent's
// tools state in characters.

#include <cstddef>
#include <string>
#include <string_view>

#include "velmora/core/utf8.hpp"

namespace velmora::agent::detail {

inline std::size_t char_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) core::utf8_next(s, i);
  return n;
}

// The first `limit` characters, without a mark.
inline std::string first_chars(std::string_view s, std::size_t limit) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < s.size() && n < limit; ++n) core::utf8_next(s, i);
  return std::string(s.substr(0, i));
}

// Without leading and trailing Unicode white space.
inline std::string_view trim_white_space(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t next = begin;
    if (!core::is_unicode_white_space(core::utf8_next(s, next))) break;
    begin = next;
  }
  std::size_t end = begin;
  for (std::size_t i = begin; i < s.size();) {
    if (!core::is_unicode_white_space(core::utf8_next(s, i))) end = i;
  }
  return s.substr(begin, end - begin);
}

}  // namespace velmora::agent::detail
