#pragma once
// Decoding UTF-8 one character at a time, strictly: overlong forms, surrogates and code points
// past U+10FFFF are invalid.

#include <cstddef>
#include <string_view>

namespace velmora::core {

// The length of the valid UTF-8 sequence at `pos` (1 to 4) with its code point in `cp`, or 0
// when the bytes there are not one.
std::size_t utf8_decode(std::string_view s, std::size_t pos, char32_t& cp) noexcept;

// True when all of `s` is well-formed UTF-8 by the same rules.
bool utf8_valid(std::string_view s) noexcept;

// Decodes the character at `pos` and advances past it; an invalid sequence yields U+FFFD and
// advances by one byte.
char32_t utf8_next(std::string_view s, std::size_t& pos) noexcept;

}  // namespace velmora::core
