#include "text_util.hpp"

#include "velmora/core/utf8.hpp"

namespace velmora::settings::detail {

std::string_view trim_unicode_whitespace(std::string_view s) { return core::trim_unicode_white_space(s); }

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
