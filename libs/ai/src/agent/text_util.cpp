#include "agent/text_util.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::ai::utf8 {

namespace {
unsigned char byte_at(std::string_view s, std::size_t i) noexcept {
  return static_cast<unsigned char>(s[i]);
}
bool is_continuation(unsigned char b) noexcept { return (b & 0xC0U) == 0x80U; }
}  // namespace

char32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) noexcept {
  const unsigned char b = byte_at(s, i);
  char32_t c = 0;
  if (b < 0x80U) {
    len = 1;
    return b;
  }
  if ((b & 0xE0U) == 0xC0U) {
    len = 2, c = b & 0x1FU;
  } else if ((b & 0xF0U) == 0xE0U) {
    len = 3, c = b & 0x0FU;
  } else {
    len = 4, c = b & 0x07U;
  }
  if (i + len > s.size()) {
    len = 1;
    return 0xFFFD;
  }
  for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (byte_at(s, i + k) & 0x3FU);
  return c;
}

std::string_view trim_start(std::string_view s) noexcept {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t len = 1;
    const char32_t c = decode_at(s, i, len);
    if (!core::is_unicode_white_space(c)) break;
    i += len;
  }
  return s.substr(i);
}

std::string_view trim_end(std::string_view s) noexcept {
  std::size_t end = s.size();
  while (end > 0) {
    std::size_t start = end - 1;
    while (start > 0 && is_continuation(byte_at(s, start))) --start;
    std::size_t len = 1;
    const char32_t c = decode_at(s, start, len);
    if (!core::is_unicode_white_space(c)) break;
    end = start;
  }
  return s.substr(0, end);
}

std::string_view trim(std::string_view s) noexcept { return trim_end(trim_start(s)); }

std::string_view cut_at_char_boundary(std::string_view s, std::size_t max_bytes) noexcept {
  if (s.size() <= max_bytes) return s;
  std::size_t end = max_bytes;
  while (end > 0 && is_continuation(byte_at(s, end))) --end;
  return s.substr(0, end);
}

std::size_t char_count(std::string_view s) noexcept {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!is_continuation(byte_at(s, i))) ++n;
  }
  return n;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

}  // namespace velmora::ai::utf8
