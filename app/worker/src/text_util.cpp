#include "text_util.hpp"

#include "velmora/core/utf8.hpp"

namespace velmora::worker {

namespace {

// The Unicode White_Space property (25 code points).
constexpr bool is_white_space(char32_t c) noexcept {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string trim_white_space(std::string_view text) {
  std::size_t begin = text.size();
  std::size_t end = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t at = pos;
    const char32_t c = core::utf8_next(text, pos);
    if (is_white_space(c)) continue;
    if (begin == text.size()) begin = at;
    end = pos;
  }
  if (begin >= end) return {};
  return std::string(text.substr(begin, end - begin));
}

std::string path_text(const std::filesystem::path& path) {
  const std::string& raw = path.native();
  std::string out;
  out.reserve(raw.size());
  std::size_t pos = 0;
  while (pos < raw.size()) {
    char32_t cp = 0;
    const std::size_t len = core::utf8_decode(raw, pos, cp);
    if (len == 0) {
      out.append("\xEF\xBF\xBD");
      ++pos;
    } else {
      out.append(raw, pos, len);
      pos += len;
    }
  }
  return out;
}

}  // namespace velmora::worker
