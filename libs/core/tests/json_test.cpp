#include <gtest/gtest.h>

#include <string>

#include "velmora/core/json.hpp"

namespace velmora::core {
namespace {

TEST(JsonParse, NumberKinds) {
  auto v = json_parse(R"({"u": 5, "i": -5, "f": 2.0, "e": 1e3, "big": 18446744073709551616, "z": -0, "max": 18446744073709551615})");
  ASSERT_TRUE(v);
  EXPECT_TRUE((*v)["u"].is_number_unsigned());
  EXPECT_TRUE((*v)["i"].is_number_integer() && !(*v)["i"].is_number_unsigned());
  EXPECT_TRUE((*v)["f"].is_number_float());
  EXPECT_TRUE((*v)["e"].is_number_float());
  EXPECT_TRUE((*v)["big"].is_number_float());
  EXPECT_TRUE((*v)["z"].is_number_float());
  EXPECT_TRUE(std::signbit((*v)["z"].get<double>()));
  EXPECT_EQ((*v)["max"].get<std::uint64_t>(), 18446744073709551615ULL);
}

TEST(JsonParse, RepeatedKeyKeepsLastAndMembersAreSorted) {
  auto v = json_parse(R"({"b": 1, "a": 2, "b": 3})");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["b"].get<int>(), 3);
  EXPECT_EQ(v->begin().key(), "a");
}

TEST(JsonParse, RepeatedKeyRefusedOnRequest) {
  JsonParseOptions strict;
  strict.reject_duplicate_keys = true;
  auto r = json_parse(R"({"a": {"b": 1, "b": 2}})", strict);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "duplicate field `b` at line 1 column 18");
  EXPECT_TRUE(json_parse(R"({"a": {"b": 1}, "b": 2})", strict).has_value());
}

TEST(JsonParse, StringsAndEscapes) {
  auto v = json_parse(R"(["a\"b\\c\/\n\t", "\u00e9\ud83d\ude00", "straße"])");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[0].get<std::string>(), "a\"b\\c/\n\t");
  EXPECT_EQ((*v)[1].get<std::string>(), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ((*v)[2].get<std::string>(), "stra\xC3\x9F" "e");
}

TEST(JsonParse, SyntaxErrorsCarryPositions) {
  struct Case {
    std::string text;
    const char* want;
  };
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"[1, 2", "EOF while parsing a list at line 1 column 5"},
      {"{\"a\": 1", "EOF while parsing an object at line 1 column 7"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\": 1 \"b\"}", "expected `,` or `}` at line 1 column 9"},
      {"tru", "EOF while parsing a value at line 1 column 3"},
      {"trux", "expected ident at line 1 column 4"},
      {"x", "expected value at line 1 column 1"},
      {"{1: 2}", "key must be a string at line 1 column 2"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"01", "invalid number at line 1 column 2"},
      {"1e400", "number out of range at line 1 column 5"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
      {"\"\xFF\"", "invalid unicode code point at line 1 column 2"},
      {"[\n\n  x]", "expected value at line 3 column 3"},
  };
  for (const auto& c : cases) {
    auto v = json_parse(c.text);
    ASSERT_FALSE(v) << c.text;
    EXPECT_EQ(v.error().display(), c.want) << c.text;
  }
}

TEST(JsonParse, DepthLimitIs127) {
  auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
  EXPECT_TRUE(json_parse(nested(127)));
  auto deep = json_parse(nested(128));
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error().message, "recursion limit exceeded");
  // Far deeper input must fail the same way, not exhaust the stack.
  EXPECT_FALSE(json_parse(std::string(100000, '[')));
}

TEST(JsonParse, TrailingWhitespaceAccepted) {
  EXPECT_TRUE(json_parse("{} \n\t\r"));
  EXPECT_TRUE(json_parse("{} x", {kJsonMaxDepth, true}));
}

TEST(JsonWrite, CompactAndPretty) {
  auto v = json_parse(R"({"b": [1, -2, 2.5, true, null], "a": {}, "c": [], "d": {"x": "q\"\u0001"}})");
  ASSERT_TRUE(v);
  EXPECT_EQ(json_write_compact(*v), R"({"a":{},"b":[1,-2,2.5,true,null],"c":[],"d":{"x":"q\"\u0001"}})");
  EXPECT_EQ(json_write_pretty(*v),
            "{\n  \"a\": {},\n  \"b\": [\n    1,\n    -2,\n    2.5,\n    true,\n    null\n  ],\n  \"c\": [],\n"
            "  \"d\": {\n    \"x\": \"q\\\"\\u0001\"\n  }\n}");
}

TEST(JsonWrite, WriterKeepsDeclarationOrderAndFloatForms) {
  JsonWriter w(JsonWriter::Style::Pretty);
  w.begin_object();
  w.key("zeta");
  w.value_f32(0.1f);
  w.key("alpha");
  w.value(1.0);
  w.key("nan");
  w.value(std::nan(""));
  w.end_object();
  EXPECT_EQ(w.text(), "{\n  \"zeta\": 0.1,\n  \"alpha\": 1.0,\n  \"nan\": null\n}");
}

// The writer collects its output in blocks: texts longer than a block, many values across block
// ends and indentation deeper than a block come out as written.
TEST(JsonWrite, OutputCrossesTheWritersBlocks) {
  const std::string long_text = std::string(10000, 'a') + "\"" + std::string(5000, 'b');
  JsonWriter compact(JsonWriter::Style::Compact);
  compact.begin_array();
  compact.value(long_text);
  std::string want = "[\"" + std::string(10000, 'a') + "\\\"" + std::string(5000, 'b') + "\"";
  for (std::int64_t i = 0; i < 3000; ++i) {
    compact.value(i - 1000);
    want += "," + std::to_string(i - 1000);
  }
  compact.end_array();
  EXPECT_EQ(compact.text(), want + "]");

  const int depth = 2100;
  JsonWriter pretty(JsonWriter::Style::Pretty);
  std::string nested;
  for (int d = 0; d < depth; ++d) {
    pretty.begin_array();
    nested += "[\n" + std::string(static_cast<std::size_t>(2 * (d + 1)), ' ');
  }
  pretty.null();
  nested += "null";
  for (int d = depth - 1; d >= 0; --d) {
    pretty.end_array();
    nested += "\n" + std::string(static_cast<std::size_t>(2 * d), ' ') + "]";
  }
  EXPECT_EQ(std::move(pretty).take(), nested);
}

TEST(JsonWrite, SignedExponents) {
  JsonWriter w(JsonWriter::Style::Compact, JsonWriter::Exponent::Signed);
  w.begin_array();
  w.value(1e20);
  w.value_f32(1e13f);
  w.value(1.5e-7);
  w.value(-2.5e300);
  w.value(0.5);
  w.end_array();
  EXPECT_EQ(w.text(), "[1e+20,1e+13,1.5e-7,-2.5e+300,0.5]");
}

TEST(JsonRoundTrip, ParseOfWriteIsIdentity) {
  const char* text = R"({"a":[1,2,{"b":null}],"c":"\u00e9","d":-9223372036854775808,"e":1.5e-7})";
  auto v = json_parse(text);
  ASSERT_TRUE(v);
  auto again = json_parse(json_write_compact(*v));
  ASSERT_TRUE(again);
  EXPECT_EQ(*v, *again);
}

}  // namespace
}  // namespace velmora::core
