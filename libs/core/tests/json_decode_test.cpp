#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>

#include "velmora/core/json_decode.hpp"

namespace velmora::core {
namespace {

Json parse(const char* text) { return *json_parse(text); }

TEST(JsonDescribe, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"null", "null"},
      {"true", "boolean `true`"},
      {"5", "integer `5`"},
      {"-1", "integer `-1`"},
      {"2.0", "floating point `2.0`"},
      {"0.25", "floating point `0.25`"},
      {R"("a\"b\n")", R"(string "a\"b\n")"},
      {"[]", "sequence"},
      {"{}", "map"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(json_describe(parse(text)), want) << text;
}

TEST(Scalars, RangeAndTypeRules) {
  EXPECT_EQ(read_u32(parse("2.0")).error(), "invalid type: floating point `2.0`, expected u32");
  EXPECT_EQ(read_u32(parse("-1")).error(), "invalid value: integer `-1`, expected u32");
  EXPECT_EQ(read_u32(parse("4294967296")).error(), "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(*read_u32(parse("4294967295")), 4294967295u);
  EXPECT_EQ(read_u8(parse("256")).error(), "invalid value: integer `256`, expected u8");
  EXPECT_EQ(*read_i32(parse("-2147483648")), -2147483647 - 1);
  EXPECT_EQ(read_i64(parse("9223372036854775808")).error(),
            "invalid value: integer `9223372036854775808`, expected i64");
  EXPECT_EQ(read_u64(parse("null")).error(), "invalid type: null, expected u64");
  // Trees built in code hold non-negative numbers as signed values.
  EXPECT_EQ(*read_u64(Json(std::int64_t{5})), 5u);
  EXPECT_EQ(read_u8(Json(std::int64_t{300})).error(), "invalid value: integer `300`, expected u8");
  EXPECT_EQ(read_i32(Json(std::int64_t{1} << 40)).error(), "invalid value: integer `1099511627776`, expected i32");
  EXPECT_FLOAT_EQ(*read_f32(parse("3")), 3.0f);
  EXPECT_EQ(*read_f32(parse("1e300")), std::numeric_limits<float>::infinity());
  EXPECT_EQ(*read_f32(parse("-1e300")), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(*read_f32(parse("3.4028235e38")), std::numeric_limits<float>::max());
  EXPECT_EQ(read_f32(parse("\"x\"")).error(), "invalid type: string \"x\", expected f32");
  EXPECT_EQ(read_bool(parse("1")).error(), "invalid type: integer `1`, expected a boolean");
  EXPECT_EQ(read_string(parse("[]")).error(), "invalid type: sequence, expected a string");
}

TEST(EnumTag, Forms) {
  auto s = read_enum_tag(parse(R"("Linear")"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name, "Linear");
  EXPECT_TRUE(s->string_form);
  auto o = read_enum_tag(parse(R"({"Linear": null})"));
  ASSERT_TRUE(o);
  EXPECT_TRUE(check_unit_content(*o));
  auto bad_unit = read_enum_tag(parse(R"({"Linear": 5})"));
  EXPECT_EQ(check_unit_content(*bad_unit).error(), "invalid type: integer `5`, expected unit");
  EXPECT_EQ(read_enum_tag(parse("{}")).error(), "invalid value: map, expected map with a single key");
  EXPECT_EQ(read_enum_tag(parse(R"({"a": 1, "b": 2})")).error(), "invalid value: map, expected map with a single key");
  EXPECT_EQ(read_enum_tag(parse("3")).error(), "invalid type: integer `3`, expected string or map");
}

TEST(UnknownVariant, ListForms) {
  const std::string_view one[] = {"A"};
  const std::string_view two[] = {"A", "B"};
  const std::string_view three[] = {"A", "B", "C"};
  EXPECT_EQ(msg_unknown_variant("x", one), "unknown variant `x`, expected `A`");
  EXPECT_EQ(msg_unknown_variant("x", two), "unknown variant `x`, expected `A` or `B`");
  EXPECT_EQ(msg_unknown_variant("x", three), "unknown variant `x`, expected one of `A`, `B`, `C`");
}

// A small three-field record: `id` required, `name` optional (default "none"), `flag`
// required, with `name` also accepted under the alias `title`.
struct Rec {
  std::uint64_t id = 0;
  std::string name = "none";
  bool flag = false;
};

Decoded<Rec> read_rec(Json&& node) {
  Rec r;
  const std::array<FieldReader, 3> fields{{
      {"id", true, [&](Json&& v) -> Decoded<bool> {
         auto x = read_u64(v);
         if (!x) return err(x.error());
         r.id = *x;
         return true;
       }},
      {"name", false, [&](Json&& v) -> Decoded<bool> {
         auto x = read_string(std::move(v));
         if (!x) return err(x.error());
         r.name = *x;
         return true;
       }, "title"},
      {"flag", true, [&](Json&& v) -> Decoded<bool> {
         auto x = read_bool(v);
         if (!x) return err(x.error());
         r.flag = *x;
         return true;
       }},
  }};
  auto ok = read_record(std::move(node), "Rec", fields);
  if (!ok) return err(ok.error());
  return r;
}

TEST(ReadRecord, ObjectAndArrayRules) {
  struct Case {
    const char* text;
    std::optional<const char*> error;
  };
  const Case cases[] = {
      {R"({"id": 1, "flag": true, "extra": {"deep": [1]}})", std::nullopt},
      {R"({"ID": 1, "flag": true})", "missing field `id`"},
      {R"({})", "missing field `id`"},
      {R"({"name": "a", "title": "b", "id": 1, "flag": true})", "duplicate field `name`"},
      {R"({"id": "x", "flag": "y"})", "invalid type: string \"y\", expected a boolean"},  // "flag" sorts first
      {R"([1, "n", true, 4])", "invalid length 4, expected fewer elements in array"},
      // The count names the missing required field's position, past the defaulted `name`.
      {R"([1])", "invalid length 2, expected struct Rec with 3 elements"},
      {R"([])", "invalid length 0, expected struct Rec with 3 elements"},
      {R"("s")", "invalid type: string \"s\", expected struct Rec"},
      {R"(null)", "invalid type: null, expected struct Rec"},
      {R"({"id": 1, "name": null, "flag": true})", "invalid type: null, expected a string"},
  };
  for (const auto& c : cases) {
    auto r = read_rec(parse(c.text));
    if (c.error) {
      ASSERT_FALSE(r) << c.text;
      EXPECT_EQ(r.error(), *c.error) << c.text;
    } else {
      EXPECT_TRUE(r) << c.text << ": " << (r ? "" : r.error());
    }
  }
  auto defaulted = read_rec(parse(R"({"id": 7, "flag": true})"));
  ASSERT_TRUE(defaulted);
  EXPECT_EQ(defaulted->name, "none");
  auto aliased = read_rec(parse(R"({"id": 7, "title": "t", "flag": false})"));
  ASSERT_TRUE(aliased);
  EXPECT_EQ(aliased->name, "t");
  EXPECT_EQ(record_length_text("AnimationRef", 1), "struct AnimationRef with 1 element");
}

TEST(FixedArrays, LengthRules) {
  auto read2 = [](const char* text) {
    return read_fixed_array(parse(text), 2, "an array of length 2",
                            [](std::size_t, Json&& v) -> Decoded<bool> {
                              auto x = read_f32(v);
                              if (!x) return err(x.error());
                              return true;
                            });
  };
  EXPECT_TRUE(read2("[1, 2]"));
  EXPECT_EQ(read2("[1]").error(), "invalid length 1, expected an array of length 2");
  EXPECT_EQ(read2("[1, 2, 3]").error(), "invalid length 3, expected fewer elements in array");
  EXPECT_EQ(read2("[true]").error(), "invalid type: boolean `true`, expected f32");
  EXPECT_EQ(read2("{}").error(), "invalid type: map, expected an array of length 2");
  EXPECT_EQ(read_list(parse("{}"), [](Json&&) -> Decoded<bool> { return true; }).error(),
            "invalid type: map, expected a sequence");
}

}  // namespace
}  // namespace velmora::core
