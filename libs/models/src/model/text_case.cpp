// Letter case of text clips, through ICU's full case mappings (one character may become several,
// as "ß" → "SS"), with the root locale so results never depend on the user's language settings.
#include <string>
#include <string_view>

#include <unicode/ustring.h>

#include "velmora/core/utf8.hpp"
#include "velmora/models/text_style.hpp"

namespace velmora::models {
namespace {

std::u16string to_utf16(std::string_view text) {
  std::u16string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = core::utf8_next(text, pos);
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

std::string to_utf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    core::utf8_append(out, cp);
  }
  return out;
}

// The full upper- or lower-case mapping of a UTF-16 text (root locale).
std::u16string map_case(std::u16string_view src, bool upper) {
  std::u16string dest(src.size() + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const auto cap = static_cast<int32_t>(dest.size());
    const auto len = static_cast<int32_t>(src.size());
    const int32_t n = upper ? u_strToUpper(dest.data(), cap, src.data(), len, "", &status)
                            : u_strToLower(dest.data(), cap, src.data(), len, "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      dest.assign(static_cast<std::size_t>(n) + 1, u'\0');
      continue;
    }
    if (U_FAILURE(status)) return std::u16string(src);
    dest.resize(static_cast<std::size_t>(n));
    return dest;
  }
  return std::u16string(src);
}

}  // namespace

std::string text_case_apply(TextCase text_case, std::string_view text) {
  switch (text_case) {
    case TextCase::Normal: return std::string(text);
    case TextCase::Upper: return to_utf8(map_case(to_utf16(text), true));
    case TextCase::Lower: return to_utf8(map_case(to_utf16(text), false));
    case TextCase::Title: break;
  }
  std::string out;
  out.reserve(text.size());
  bool word_start = true;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t begin = pos;
    const char32_t cp = core::utf8_next(text, pos);
    if (core::is_unicode_white_space(cp)) {
      out.append(text.substr(begin, pos - begin));
      word_start = true;
      continue;
    }
    std::string one;
    core::utf8_append(one, cp);
    out += to_utf8(map_case(to_utf16(one), word_start));
    word_start = false;
  }
  return out;
}

}  // namespace velmora::models
