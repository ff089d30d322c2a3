#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velmora/core/display_text.hpp"

namespace velmora::core {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";
const std::string kDots = "\xE2\x80\xA6";

TEST(TruncateForDisplay, CountsCharactersNotBytes) {
  EXPECT_EQ(truncate_for_display(std::string(160, 'a')), std::string(160, 'a'));
  EXPECT_EQ(truncate_for_display(std::string(200, 'a')), std::string(160, 'a') + kDots);
  std::string accented;
  for (int i = 0; i < 161; ++i) accented += "\xC3\xA9";
  std::string want;
  for (int i = 0; i < 160; ++i) want += "\xC3\xA9";
  EXPECT_EQ(truncate_for_display(accented), want + kDots);
}

TEST(CleanDisplayText, ReplacesControlAndBidiCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"a\nb\tc", "a" + kFffd + "b" + kFffd + "c"},
      {"x\x7F" "y", "x" + kFffd + "y"},
      {"\xC2\x85", kFffd},                                  // U+0085, a C1 control
      {"evil\xE2\x80\xAE" "txt.exe", "evil" + kFffd + "txt.exe"},  // U+202E right-to-left override
      {"\xE2\x81\xA6" "iso", kFffd + "iso"},               // U+2066 isolate
      {"bad \xFF utf8", "bad " + kFffd + " utf8"},
      {"\xE2\x80\x8F" "rlm stays", "\xE2\x80\x8F" "rlm stays"},  // a mark, not an override
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(clean_display_text(in), want) << in;
  EXPECT_EQ(clean_display_text(std::string(170, '\n')), [] {
    std::string s;
    for (int i = 0; i < 160; ++i) s += "\xEF\xBF\xBD";
    return s + "\xE2\x80\xA6";
  }());
}

}  // namespace
}  // namespace velmora::core

#include "velmora/core/utf8.hpp"

namespace velmora::core {
namespace {

TEST(Utf8, DecodesStrictlyAndReplacesInvalidBytes) {
  const std::pair<std::string, std::vector<char32_t>> cases[] = {
      {"a\xC3\xA9\xF0\x9F\x98\x80", {U'a', 0xE9, 0x1F600}},
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},          // overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
      {"\xE2\x82", {0xFFFD, 0xFFFD}},          // cut short
  };
  for (const auto& [text, want] : cases) {
    std::vector<char32_t> got;
    for (std::size_t pos = 0; pos < text.size();) got.push_back(utf8_next(text, pos));
    EXPECT_EQ(got, want);
  }
}

}  // namespace
}  // namespace velmora::core

namespace velmora::core {
namespace {

TEST(CleanDisplayText, TakesALongerLimit) {
  const std::string bidi = "x\xE2\x80\xAE";
  EXPECT_EQ(clean_display_text(std::string(2000, 'a') + bidi, 2002), std::string(2000, 'a') + "x\xEF\xBF\xBD");
  EXPECT_EQ(clean_display_text(std::string(2001, 'a'), 2000), std::string(2000, 'a') + "\xE2\x80\xA6");
  EXPECT_EQ(truncate_for_display(std::string(2000, 'a'), 2000), std::string(2000, 'a'));
  EXPECT_EQ(truncate_for_display(std::string(2001, 'a'), 2000), std::string(2000, 'a') + "\xE2\x80\xA6");
}

}  // namespace
}  // namespace velmora::core

namespace velmora::core {
namespace {

TEST(CleanTypedName, DropsUnsafeCharactersAndTrims) {
  const std::pair<std::string, std::string> cases[] = {
      {"Intro", "Intro"},
      {"  Intro  ", "Intro"},
      {"In\ntro", "Intro"},                                     // a control character goes
      {"evil\xE2\x80\xAE" "txt", "eviltxt"},                    // U+202E right-to-left override
      {"\xE2\x81\xA6" "B-roll\xE2\x81\xA9", "B-roll"},          // isolates around the name
      {"\xE3\x80\x80" "Voice\xC2\xA0", "Voice"},                // U+3000 and U+00A0 trimmed
      {"two  words", "two  words"},                             // inner spaces stay
      {"caf\xC3\xA9 \xFF", "caf\xC3\xA9"},                      // invalid UTF-8 dropped, then trimmed
      {"\xE2\x80\x8F" "rlm", "\xE2\x80\x8F" "rlm"},             // a mark is no override
      {"", ""},
      {" \t\r\n ", ""},                                         // nothing left: refused by callers
      {"\xE2\x80\xAE\x01", ""},
  };
  for (const auto& [typed, want] : cases) EXPECT_EQ(clean_typed_name(typed), want) << typed;
}

}  // namespace
}  // namespace velmora::core
