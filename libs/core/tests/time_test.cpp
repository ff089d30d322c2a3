#include <gtest/gtest.h>

#include <limits>

#include "velmora/core/json.hpp"
#include "velmora/core/time.hpp"
#include "velmora/core/time_json.hpp"

namespace velmora::core {
namespace {

TEST(RationalReduce, Table) {
  struct Case {
    std::int32_t num, den, want_num, want_den;
  };
  const Case cases[] = {
      {30000, 1001, 30000, 1001}, {60, 2, 30, 1}, {0, 5, 0, 5}, {-4, 2, -4, 2}, {48, 0, 48, 0}, {25, 25, 1, 1},
  };
  for (const auto& c : cases) {
    const auto [n, d] = rational_reduce(c.num, c.den);
    EXPECT_EQ(n, c.want_num) << c.num << "/" << c.den;
    EXPECT_EQ(d, c.want_den) << c.num << "/" << c.den;
  }
}

TEST(RationalEquality, IsFieldByField) {
  EXPECT_NE(Rational(30, 1), Rational(60, 2));
  EXPECT_EQ(Rational(30, 1), Rational(30, 1));
}

TEST(TimeRangeEnd, AddsAtTheStartRate) {
  const auto end = time_range_end(TimeRange({10, {30, 1}}, {5, {30, 1}}));
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, RationalTime(15, {30, 1}));
}

TEST(TimeRangeEnd, NumericallyEqualRatesStillMismatch) {
  const auto end = time_range_end(TimeRange({10, {30, 1}}, {5, {60, 2}}));
  ASSERT_FALSE(end);
  ASSERT_TRUE(end.error().is_rate_mismatch());
  EXPECT_EQ(end.error().as_rate_mismatch()->expected, Rational(60, 2));
  EXPECT_EQ(end.error().as_rate_mismatch()->got, Rational(30, 1));
  EXPECT_EQ(end.error().display(),
            "rate mismatch: expected Rational { num: 60, den: 2 }, got Rational { num: 30, den: 1 }");
}

TEST(TimeRangeEnd, Overflow) {
  const auto end = time_range_end(TimeRange({std::numeric_limits<std::int64_t>::max(), {30, 1}}, {1, {30, 1}}));
  ASSERT_FALSE(end);
  EXPECT_TRUE(end.error().is_overflow());
  EXPECT_EQ(end.error().display(), "time arithmetic overflow");
}

TEST(RationalTimeRescale, Table) {
  struct Case {
    RationalTime t;
    Rational to;
    std::int64_t want;
  };
  const Case cases[] = {
      {{1, {2, 1}}, {1, 1}, 1},                  // 0.5 rounds away from zero
      {{-1, {2, 1}}, {1, 1}, -1},
      {{3, {2, 1}}, {1, 1}, 2},                  // 1.5 → 2
      {{-3, {2, 1}}, {1, 1}, -2},                // -1.5 → -2
      {{7, {30, 1}}, {30, 1}, 7},
      {{25, {25, 1}}, {30000, 1001}, 30},
      {{12, {30, 1}}, {30, 0}, 0},
      {{12, {0, 1}}, {30, 1}, 0},
      {{30, {30, 1}}, {60, 2}, 30},              // equal instant, different representation
      {{std::numeric_limits<std::int64_t>::max(), {1, 1}}, {1, 1}, std::numeric_limits<std::int64_t>::max()},
      {{std::numeric_limits<std::int64_t>::min(), {2, 1}}, {1, 1}, std::numeric_limits<std::int64_t>::min() / 2},
      {{1'000'000'000'000, {48000, 1}}, {2'147'483'647, 1}, 44'739'242'645'833'333},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rational_time_rescale(c.t, c.to), c.want) << debug_string(c.t) << " to " << debug_string(c.to);
  }
}

TEST(RationalTimeSeconds, ComputesAndGuardsZeroRate) {
  EXPECT_DOUBLE_EQ(rational_time_seconds({48, {24, 1}}), 2.0);
  EXPECT_DOUBLE_EQ(rational_time_seconds({1001, {30000, 1001}}), 1001.0 / 30000.0 * 1001.0);
  EXPECT_EQ(rational_time_seconds({5, {0, 1}}), 0.0);
}

TEST(DebugForms, NestedStructs) {
  EXPECT_EQ(debug_string(RationalTime(12, {30, 1})),
            "RationalTime { value: 12, rate: Rational { num: 30, den: 1 } }");
}

TEST(TimeJson, ObjectAndArrayFormsReadAlike) {
  auto a = read_rational_time(*json_parse(R"([12, {"num": 30, "den": 1}])"));
  auto b = read_rational_time(*json_parse(R"({"value": 12, "rate": [30, 1]})"));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(*a, RationalTime(12, {30, 1}));
}

TEST(TimeJson, RefusalsUseTheReaderTemplates) {
  auto rational = [](Json&& j) -> Decoded<bool> {
    auto r = read_rational(std::move(j));
    if (!r) return err(r.error());
    return true;
  };
  auto rational_time = [](Json&& j) -> Decoded<bool> {
    auto r = read_rational_time(std::move(j));
    if (!r) return err(r.error());
    return true;
  };
  struct Case {
    const char* text;
    Decoded<bool> (*read)(Json&&);
    const char* want;
  };
  const Case cases[] = {
      {"[12]", rational_time, "invalid length 1, expected struct RationalTime with 2 elements"},
      {R"({"num": "a", "den": "b"})", rational, "invalid type: string \"b\", expected i32"},
      {"[30, 1, 2]", rational, "invalid length 3, expected fewer elements in array"},
      {R"({"num": 30})", rational, "missing field `den`"},
      {"null", rational, "invalid type: null, expected struct Rational"},
      {R"({"num": 30.0, "den": 1})", rational, "invalid type: floating point `30.0`, expected i32"},
      {R"({"num": 3000000000, "den": 1})", rational, "invalid value: integer `3000000000`, expected i32"},
      {R"({"value": 1, "rate": "x"})", rational_time, "invalid type: string \"x\", expected struct Rational"},
  };
  for (const auto& c : cases) {
    auto parsed = json_parse(c.text);
    ASSERT_TRUE(parsed) << c.text;
    auto r = c.read(std::move(*parsed));
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error(), c.want) << c.text;
  }
}

TEST(TimeJson, WritesFieldsInDeclarationOrder) {
  JsonWriter w(JsonWriter::Style::Compact);
  write_json(w, TimeRange({0, {24, 1}}, {48, {24, 1}}));
  EXPECT_EQ(w.text(),
            R"({"start":{"value":0,"rate":{"num":24,"den":1}},"duration":{"value":48,"rate":{"num":24,"den":1}}})");
  auto back = read_time_range(*json_parse(w.text()));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, TimeRange({0, {24, 1}}, {48, {24, 1}}));
}

}  // namespace
}  // namespace velmora::core
