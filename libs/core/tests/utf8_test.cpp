// The whole-text UTF-8 check agrees with decoding the text character by character, on texts
// mostly ASCII (stepped over in words) with every kind of broken sequence placed anywhere.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "velmora/core/utf8.hpp"

namespace velmora::core {
namespace {

bool valid_by_decoding(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    char32_t cp = 0;
    const std::size_t n = utf8_decode(s, pos, cp);
    if (n == 0) return false;
    pos += n;
  }
  return true;
}

TEST(Utf8Valid, AgreesWithDecoding) {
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

}  // namespace
}  // namespace velmora::core
