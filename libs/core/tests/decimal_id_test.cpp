#include "velmora/core/decimal_id.hpp"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

TEST(ParseDecimalId, DigitsWithAnOptionalPlusAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> id;
  };
  for (const Case& c : {
           Case{"12", 12},
           Case{"+7", 7},
           Case{"0", 0},
           Case{"18446744073709551615", 18446744073709551615ull},
           Case{"18446744073709551616", std::nullopt},  // one past the maximum: refused, not wrapped
           Case{"", std::nullopt},
           Case{"+", std::nullopt},
           Case{"-42", std::nullopt},
           Case{" 42", std::nullopt},
           Case{"4a", std::nullopt},
           Case{"abc", std::nullopt},
       }) {
    EXPECT_EQ(parse_decimal_id(c.text), c.id) << c.text;
  }
}

}  // namespace
}  // namespace velmora::core
