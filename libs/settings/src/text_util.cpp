#include "text_util.hpp"

#include "velmora/core/utf8.hpp"

namespace velmora::settings::detail {

std::string_view trim_unicode_whitespace(std::string_view s) {
  char32_t cp = 0;
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t n = core::utf8_decode(s, begin, cp);
    if (n == 0 || !core::is_unicode_white_space(cp)) break;
    begin += n;
  }
  std::size_t end = s.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t n = core::utf8_decode(s, start, cp);
    if (n == 0 || start + n != end || !core::is_unicode_white_space(cp)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

std::string utf8_prefix(std::string_view s, std::size_t max_chars, bool* cut) {
  std::size_t i = 0;
  std::size_t chars = 0;
  char32_t cp = 0;
  while (i < s.size() && chars < max_chars) {
    std::size_t n = core::utf8_decode(s, i, cp);
    i += n == 0 ? 1 : n;
    ++chars;
  }
  if (cut != nullptr) *cut = i < s.size();
  return std::string(s.substr(0, i));
}

}  // namespace velmora::settings::detail
