#pragma once
// Small UTF-8 helpers of the model: decoding one code point and the Unicode White_Space set.

#include <cstddef>
#include <string_view>

#include "velmora/core/utf8.hpp"

namespace velmora::models::detail {

// The Unicode White_Space property (a fixed set of 25 code points).
constexpr bool is_white_space(char32_t c) noexcept {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

using core::utf8_next;

}  // namespace velmora::models::detail
