#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "velmora/core/format.hpp"

namespace velmora::core {
namespace {

TEST(FmtShortest, DoubleTable) {
  const std::pair<double, const char*> cases[] = {
      {2.0, "2"},       {0.5, "0.5"},   {-0.0, "-0"},  {100.0, "100"},
      {0.1, "0.1"},     {1e20, "100000000000000000000"}, {1.5e-7, "0.00000015"},
      {123.456, "123.456"}, {-2.25, "-2.25"},
      {std::numeric_limits<double>::infinity(), "inf"}, {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::nan(""), "NaN"},
  };
  for (const auto& [v, want] : cases) EXPECT_EQ(fmt_shortest(v), want) << want;
}

TEST(FmtShortest, FloatIsTheSinglePrecisionSpelling) {
  EXPECT_EQ(fmt_shortest(0.1f), "0.1");
  EXPECT_EQ(fmt_shortest(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(fmt_shortest(1.0f), "1");
  EXPECT_EQ(fmt_shortest(16777216.0f), "16777216");
}

TEST(FmtWithPoint, KeepsPointOnWholeValues) {
  EXPECT_EQ(fmt_with_point(2.0), "2.0");
  EXPECT_EQ(fmt_with_point(-0.0), "-0.0");
  EXPECT_EQ(fmt_with_point(2.5), "2.5");
  EXPECT_EQ(fmt_with_point(1e20), "100000000000000000000.0");
}

TEST(FmtDebug, Table) {
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"}, {1.0, "1.0"}, {0.0, "0.0"}, {1e16, "1e16"}, {1.5e-7, "1.5e-7"}, {0.0001, "0.0001"},
      {123456789.0, "123456789.0"},
  };
  for (const auto& [v, want] : cases) EXPECT_EQ(fmt_debug(v), want) << want;
  EXPECT_EQ(fmt_option_debug(std::optional<double>(0.5)), "Some(0.5)");
  EXPECT_EQ(fmt_option_debug(std::optional<double>()), "None");
  EXPECT_EQ(fmt_newtype_debug("MediaId", 3), "MediaId(3)");
}

TEST(FmtFixed, DecimalsSignAndTies) {
  EXPECT_EQ(fmt_fixed(1.23456, 3), "1.235");
  EXPECT_EQ(fmt_fixed(2.0, 3), "2.000");
  EXPECT_EQ(fmt_fixed(0.5, 0), "0");   // ties to even on the exact binary value
  EXPECT_EQ(fmt_fixed(1.5, 0), "2");
  EXPECT_EQ(fmt_fixed(0.25, 4, true), "+0.2500");
  EXPECT_EQ(fmt_fixed(-0.25, 4, true), "-0.2500");
  EXPECT_EQ(fmt_fixed(std::nan(""), 3), "NaN");
}

// printf's "%.*f" is the reference spelling: exact ties of every size, zeros of both signs,
// values across the whole range (bit patterns from a fixed seed), and spellings longer than any
// small buffer.
TEST(FmtFixed, SpellsWhatPrintfSpells) {
  const auto printf_fixed = [](double v, int decimals, bool plus) {
    std::vector<char> buf(static_cast<std::size_t>(std::snprintf(nullptr, 0, plus ? "%+.*f" : "%.*f", decimals, v)) + 1);
    std::snprintf(buf.data(), buf.size(), plus ? "%+.*f" : "%.*f", decimals, v);
    return std::string(buf.data());
  };
  std::vector<double> values = {0.0, -0.0, 0.05, 0.15, 0.25, 0.35, 2.5, 3.5, -2.5, 12.25, 59.95, 1e-300, 1e300,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
  for (int k = 1; k < 64; ++k) values.push_back(k / 128.0);  // ties at one to seven decimals
  std::mt19937_64 bits(20240611);
  for (int i = 0; i < 4000; ++i) {
    const double v = std::bit_cast<double>(bits());
    if (std::isfinite(v)) values.push_back(v);
  }
  for (int i = 0; i < 4000; ++i) values.push_back(static_cast<double>(bits() % 100000000) / 1000.0);
  for (const double v : values) {
    for (const int decimals : {0, 1, 2, 3, 6, 17, 40}) {
      ASSERT_EQ(fmt_fixed(v, decimals), printf_fixed(v, decimals, false)) << decimals;
      ASSERT_EQ(fmt_fixed(v, decimals, true), printf_fixed(v, decimals, true)) << decimals;
    }
  }
  EXPECT_EQ(fmt_fixed(1.5, -1), printf_fixed(1.5, -1, false));  // a negative count means six
}

TEST(FmtZeroPadded, WidthIsAMinimumAndTheSignStaysInFront) {
  EXPECT_EQ(fmt_zero_padded(5, 2), "05");
  EXPECT_EQ(fmt_zero_padded(0, 2), "00");
  EXPECT_EQ(fmt_zero_padded(123, 2), "123");  // never cut
  EXPECT_EQ(fmt_zero_padded(7, 0), "7");
  EXPECT_EQ(fmt_zero_padded(-5, 2), "-05");
  EXPECT_EQ(fmt_zero_padded(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808");
}

TEST(FmtJson, WriterSpellings) {
  const std::pair<double, const char*> doubles[] = {
      {1.0, "1.0"}, {0.0, "0.0"}, {0.5, "0.5"}, {1e20, "1e20"}, {1.5e-7, "1.5e-7"}, {1e16, "1e16"},
      {1234567890123456.0, "1234567890123456.0"}, {0.0001, "0.0001"}, {-2.5, "-2.5"}, {123.456, "123.456"},
  };
  for (const auto& [v, want] : doubles) EXPECT_EQ(fmt_json(v), want) << want;
  EXPECT_EQ(fmt_json(0.1f), "0.1");
  EXPECT_EQ(fmt_json(1.0f), "1.0");
  EXPECT_EQ(fmt_json(1e13f), "1e13");
  EXPECT_EQ(fmt_json(0.5f), "0.5");
}

}  // namespace
}  // namespace velmora::core

namespace velmora::core {
namespace {

TEST(Fill, PlaceholdersTakeTheArgumentsInOrder) {
  EXPECT_EQ(fill("clip {} is on {}", {"7", "3"}), "clip 7 is on 3");
  EXPECT_EQ(fill("{}{}", {"a", "b"}), "ab");
  EXPECT_EQ(fill("no {} for {}", {"one"}), "no one for {}");  // a placeholder past the arguments stays
  EXPECT_EQ(fill("{}", {"{} stays {}"}), "{} stays {}");       // arguments are not read as templates
  EXPECT_EQ(fill("{ } and {", {"x"}), "{ } and {");
}

TEST(FormatByteSize, Table) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 B"}, {1023, "1023 B"}, {1024, "1 KiB"}, {1536, "1.5 KiB"},
      {1280, "1.2 KiB"},  // 1.25: the tie goes to the even digit
      {1792, "1.8 KiB"},  // 1.75
      {1331, "1.3 KiB"}, {10485760, "10 MiB"},
      {1048575, "1024 KiB"},  // the unit is chosen before rounding
      {std::numeric_limits<std::uint64_t>::max(), "16 EiB"},
  };
  for (const auto& [bytes, want] : cases) EXPECT_EQ(format_byte_size(bytes), want) << bytes;
}

TEST(FormatMinutesSeconds, Table) {
  EXPECT_EQ(format_minutes_seconds(0), "0:00");
  EXPECT_EQ(format_minutes_seconds(4), "0:04");
  EXPECT_EQ(format_minutes_seconds(65), "1:05");
  EXPECT_EQ(format_minutes_seconds(600), "10:00");
}

TEST(FormatEntryCount, CountsEntriesInMemoryAndFilesOnDisk) {
  EXPECT_EQ(format_entry_count(false, 1, 7), "1 entry");
  EXPECT_EQ(format_entry_count(false, 0, 7), "0 entries");
  EXPECT_EQ(format_entry_count(true, 5, 1), "1 file");
  EXPECT_EQ(format_entry_count(true, 5, 2), "2 files");
}

}  // namespace
}  // namespace velmora::core
