#include <gtest/gtest.h>

#include <random>
#include <string>

#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::core {
namespace {

TEST(Utf8, ValidityAndLossyConversionAgree) {
  struct Case {
    std::string bytes;
    bool valid;
    std::string lossy;
  };
  const Case cases[] = {
      {"", true, ""},
      {"plain", true, "plain"},
      {"caf\xC3\xA9 \xF0\x9F\x8E\xAC", true, "caf\xC3\xA9 \xF0\x9F\x8E\xAC"},
      {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                          // overlong '/'
      {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},          // a surrogate
      {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"ab\xE2\x82", false, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},                      // cut short at the end
      {"a\xFF" "b", false, "a\xEF\xBF\xBD" "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(utf8_valid(c.bytes), c.valid);
    EXPECT_EQ(utf8_lossy(c.bytes), c.lossy);
  }
}

// The whole-text check steps over ASCII in words: it must agree with decoding character by
// character, with every kind of broken sequence placed anywhere.
bool valid_by_decoding(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    char32_t cp = 0;
    const std::size_t n = utf8_decode(s, pos, cp);
    if (n == 0) return false;
    pos += n;
  }
  return true;
}

TEST(Utf8, ValidAgreesWithDecoding) {
  const std::string pieces[] = {"a",        "\xC3\xA9",         "\xE2\x82\xAC",     "\xF0\x9F\x98\x80", "\xC0\xAF",
                                "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE0\x9F\xBF", "\x80",             "\xFF",
                                "\xC3",     "\xF0\x9F\x98",     std::string(9, 'x'), std::string(17, ' ')};
  std::mt19937_64 rng(3);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int count = static_cast<int>(rng() % 12);
    for (int k = 0; k < count; ++k) {
      // Mostly valid pieces, so that both answers come up often.
      const std::size_t pick = rng() % 3 == 0 ? rng() % std::size(pieces) : (rng() % 2 == 0 ? 0 : 12 + rng() % 2);
      text += pieces[pick];
    }
    EXPECT_EQ(utf8_valid(text), valid_by_decoding(text)) << i;
  }
  EXPECT_TRUE(utf8_valid(""));
  EXPECT_FALSE(utf8_valid(std::string(64, 'a') + "\xC3"));
}

TEST(Utf8, AppendEncodesEveryLengthAndDecodesBack) {
  for (const char32_t cp : {U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
    std::string out;
    utf8_append(out, cp);
    char32_t back = 0;
    EXPECT_EQ(utf8_decode(out, 0, back), out.size());
    EXPECT_EQ(back, cp);
  }
}

TEST(Utf8, TrimRemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\n ", ""},
      {"  http://x  ", "http://x"},
      // No-break space, ideographic space and line separator count; inner spaces stay.
      {"\xC2\xA0" "a b\xE3\x80\x80", "a b"},
      {"\xE2\x80\xA8key\xE2\x80\xA9", "key"},
      // Zero-width space is not White_Space; invalid bytes end the trim.
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},
      {" \xFF ", "\xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(trim_unicode_white_space(c.text), c.trimmed) << debug_quoted(c.text);
}

TEST(DebugQuoted, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(debug_quoted("a\"b\\c\n\r\t"), R"("a\"b\\c\n\r\t")");
  EXPECT_EQ(debug_quoted(std::string("\0\x1b\x7f\xC3\xA9", 5)), "\"\\0\\u{1b}\\u{7f}\xC3\xA9\"");
}

}  // namespace
}  // namespace velmora::core
