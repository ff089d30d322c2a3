#include "velmora/core/display_text.hpp"

#include "velmora/core/utf8.hpp"

namespace velmora::core {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

}  // namespace

bool is_unsafe_display_char(char32_t c) noexcept {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string truncate_for_display(std::string_view text) { return truncate_for_display(text, kDisplayTextLimit); }

std::string truncate_for_display(std::string_view text, std::size_t limit) {
  std::size_t i = 0;
  std::size_t count = 0;
  while (i < text.size() && count < limit) {
    char32_t cp = 0;
    const std::size_t n = utf8_decode(text, i, cp);
    i += n == 0 ? 1 : n;
    ++count;
  }
  std::string out(text.substr(0, i));
  if (i < text.size()) out += kEllipsis;
  return out;
}

std::string clean_display_text(std::string_view text) { return clean_display_text(text, kDisplayTextLimit); }

std::string clean_display_text(std::string_view text, std::size_t limit) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  std::size_t count = 0;
  while (i < text.size()) {
    if (count == limit) {
      out += kEllipsis;
      return out;
    }
    char32_t cp = 0;
    const std::size_t n = utf8_decode(text, i, cp);
    if (n == 0 || is_unsafe_display_char(cp)) {
      out += kReplacement;
      i += n == 0 ? 1 : n;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
    ++count;
  }
  return out;
}

std::string clean_typed_name(std::string_view typed) {
  std::string kept;
  kept.reserve(typed.size());
  std::size_t i = 0;
  while (i < typed.size()) {
    char32_t cp = 0;
    const std::size_t n = utf8_decode(typed, i, cp);
    if (n != 0 && !is_unsafe_display_char(cp)) kept.append(typed.substr(i, n));
    i += n == 0 ? 1 : n;
  }
  std::size_t first = kept.size();
  std::size_t past_last = 0;
  i = 0;
  while (i < kept.size()) {
    const std::size_t at = i;
    if (!is_unicode_white_space(utf8_next(kept, i))) {
      if (first == kept.size()) first = at;
      past_last = i;
    }
  }
  return first < past_last ? kept.substr(first, past_last - first) : std::string();
}

}  // namespace velmora::core
