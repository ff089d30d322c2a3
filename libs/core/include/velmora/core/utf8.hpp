#pragma once
// UTF-8, strictly: overlong forms, surrogates and code points past U+10FFFF are invalid. The one
// decoder, validator, encoder and lossy converter of the program.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::core {

// The length of the valid UTF-8 sequence at `pos` (1 to 4) with its code point in `cp`, or 0
// when the bytes there are not one.
std::size_t utf8_decode(std::string_view s, std::size_t pos, char32_t& cp) noexcept;

// Decodes the character at `pos` and advances past it; an invalid sequence yields U+FFFD and
// advances by one byte.
char32_t utf8_next(std::string_view s, std::size_t& pos) noexcept;

// The Unicode White_Space property (a fixed set of 25 code points).
constexpr bool is_unicode_white_space(char32_t c) noexcept {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// `s` without the Unicode white space at either end; invalid bytes are not white space.
std::string_view trim_unicode_white_space(std::string_view s) noexcept;

// True when every byte of `s` belongs to a valid sequence.
bool utf8_valid(std::string_view s) noexcept;

// Appends the UTF-8 form of `cp` (1 to 4 bytes). The caller passes a Unicode scalar value.
void utf8_append(std::string& out, char32_t cp);

// `s` with every byte that does not start a valid sequence replaced by U+FFFD, as a lossy
// conversion of a platform name to text does.
std::string utf8_lossy(std::string_view s);

}  // namespace velmora::core
