#include <gtest/gtest.h>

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

TEST(Utf8, AppendEncodesEveryLengthAndDecodesBack) {
  for (const char32_t cp : {U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
    std::string out;
    utf8_append(out, cp);
    char32_t back = 0;
    EXPECT_EQ(utf8_decode(out, 0, back), out.size());
    EXPECT_EQ(back, cp);
  }
}

TEST(DebugQuoted, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(debug_quoted("a\"b\\c\n\r\t"), R"("a\"b\\c\n\r\t")");
  EXPECT_EQ(debug_quoted(std::string("\0\x1b\x7f\xC3\xA9", 5)), "\"\\0\\u{1b}\\u{7f}\xC3\xA9\"");
}

}  // namespace
}  // namespace velmora::core
