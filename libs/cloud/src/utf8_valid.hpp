#pragma once
// Whether a whole text is valid UTF-8, by core's strict decoder.

#include <string_view>

#include "velmora/core/utf8.hpp"

namespace velmora::cloud {

inline bool utf8_is_valid(std::string_view s) noexcept {
  char32_t cp = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t n = core::utf8_decode(s, pos, cp);
    if (n == 0) return false;
    pos += n;
  }
  return true;
}

}  // namespace velmora::cloud
