// The parsed document: its shape (members sorted and held once, strings in place or unescaped),
// its conversions to and from the value tree, the reader's positions and numbers, and the
// readers over document nodes, which must give the tree readers' results for the same text.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "velmora/core/json_decode.hpp"
#include "velmora/core/json_document.hpp"

namespace velmora::core {
namespace {

JsonDocument parse_doc(std::string_view text) {
  auto doc = JsonDocument::parse(text);
  EXPECT_TRUE(doc) << text << ": " << (doc ? "" : doc.error().display());
  return std::move(*doc);
}

TEST(JsonDocument, MembersSortedOnceWithTheLastValue) {
  // "\u0062" is "b": the escaped spelling repeats the key as well.
  const std::string text = R"({"b": 1, "a": [true, {"z": null}, -2], "\u0062": 3, "c": "x\ny", "": 0})";
  const JsonDocument doc = parse_doc(text);
  const JsonNode root = doc.root();
  ASSERT_TRUE(root.is_object());
  ASSERT_EQ(root.size(), 4u);
  std::string keys;
  for (const JsonMember& m : root.members()) keys += "[" + std::string(m.key) + "]";
  EXPECT_EQ(keys, "[][a][b][c]");
  EXPECT_EQ(root.find("b")->unsigned_value(), 3u);
  EXPECT_EQ(root.find("c")->string(), "x\ny");
  EXPECT_FALSE(root.find("d"));
  EXPECT_FALSE(root.find("a")->find("z"));  // not an object
  // Elements after a nested container are found past everything inside it.
  const JsonNode a = *root.find("a");
  ASSERT_EQ(a.size(), 3u);
  std::vector<JsonKind> kinds;
  for (const JsonNode e : a.elements()) kinds.push_back(e.kind());
  EXPECT_EQ(kinds, (std::vector<JsonKind>{JsonKind::Boolean, JsonKind::Object, JsonKind::Signed}));
  EXPECT_TRUE((*++a.elements().begin()).find("z")->is_null());
  // Plain strings are read in place, so the text itself is what the document shows.
  EXPECT_EQ(root.members().begin().operator*().key.data(), text.data() + text.find("\"\"") + 1);
}

TEST(JsonDocument, TreeConversionsKeepKindsAndValues) {
  const char* text = R"({"a":[1,-2,2.5,-0.0,"\u00e9",null,true,{}],"b":{"c":[[]]},"d":18446744073709551615})";
  const Json tree = *json_parse(text);
  EXPECT_EQ(json_to_tree(JsonDocument::from_tree(tree).root()), tree);
  EXPECT_EQ(json_to_tree(parse_doc(text).root()), tree);
  // Trees built in code may hold non-negative signed numbers; they stay signed.
  const Json signed_five = Json(std::int64_t{5});
  const JsonDocument doc = JsonDocument::from_tree(signed_five);
  EXPECT_EQ(doc.root().kind(), JsonKind::Signed);
  EXPECT_EQ(json_to_tree(doc.root()).type(), Json::value_t::number_integer);
}

TEST(JsonDocument, SyntaxErrorsCountLinesAndBytes) {
  const std::pair<std::string, const char*> cases[] = {
      // Long runs of indentation are stepped over in words: the position is still exact.
      {"[" + std::string(37, ' ') + "x]", "expected value at line 1 column 39"},
      {"{\n" + std::string(20, ' ') + "\"a\": 1,\n" + std::string(21, ' ') + "}", "trailing comma at line 3 column 22"},
      {"[1,\r\n  2 3]", "expected `,` or `]` at line 2 column 5"},
      // Columns count bytes, a two-byte character included.
      {"[\"\xC3\xA9\", x]", "expected value at line 1 column 8"},
      {"\"" + std::string(40, 'a') + "\xC3\"", "invalid unicode code point at line 1 column 42"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1e+", "EOF while parsing a value at line 1 column 3"},
      {"-01", "invalid number at line 1 column 3"},
      {"[1.e5]", "invalid number at line 1 column 4"},
      {"\"\\ud800x\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
  };
  for (const auto& [text, want] : cases) {
    auto doc = JsonDocument::parse(text);
    ASSERT_FALSE(doc) << text;
    EXPECT_EQ(doc.error().display(), want) << text;
  }
}

TEST(JsonDocument, NumberKindsAtTheEdges) {
  const JsonDocument doc =
      parse_doc("[0, -0, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, "
                "1e-400, -1e-400, 0.000000000000000000000001]");
  std::vector<JsonNode> e(doc.root().elements().begin(), doc.root().elements().end());
  EXPECT_EQ(e[0].kind(), JsonKind::Unsigned);
  EXPECT_EQ(e[1].kind(), JsonKind::Float);
  EXPECT_TRUE(std::signbit(e[1].float_value()));
  EXPECT_EQ(e[2].unsigned_value(), 18446744073709551615ULL);
  EXPECT_EQ(e[3].kind(), JsonKind::Float);
  EXPECT_EQ(e[4].signed_value(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(e[5].kind(), JsonKind::Float);
  EXPECT_EQ(e[6].float_value(), 0.0);
  EXPECT_TRUE(std::signbit(e[7].float_value()));
  EXPECT_EQ(e[8].float_value(), 1e-24);
}

// Short decimals take a shortcut; every decimal must still read as the nearest double.
TEST(JsonDocument, DecimalsReadAsTheNearestDouble) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::string text = rng() % 4 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(rng() % 20);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa.push_back(static_cast<char>('0' + rng() % 10));
    mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size() - 1));
    const std::size_t point = rng() % (mantissa.size() + 25);
    if (point < mantissa.size()) {
      text += mantissa.substr(0, point == 0 ? 1 : point) + "." + mantissa.substr(point == 0 ? 1 : point);
      if (text.back() == '.') text += "0";
    } else {
      text += "0." + std::string(point - mantissa.size(), '0') + mantissa;
    }
    if (rng() % 5 == 0) text += "e" + std::to_string(static_cast<int>(rng() % 40) - 20);
    const JsonDocument doc = parse_doc(text);
    double want = 0;
    std::from_chars(text.data(), text.data() + text.size(), want);
    const double got = doc.root().float_value();
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text;
  }
}

// --- node readers against tree readers ---

std::string shown(const Decoded<double>& r) { return r ? std::to_string(*r) : r.error(); }
template <class T>
std::string shown(const Decoded<T>& r) {
  if (!r) return r.error();
  if constexpr (std::is_same_v<T, std::string>) {
    return "ok " + *r;
  } else if constexpr (std::is_same_v<T, float>) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &*r, sizeof bits);
    return "ok " + std::to_string(bits);
  } else {
    return "ok " + std::to_string(*r);
  }
}

TEST(NodeReaders, ScalarsAndTagsMatchTheTreeReaders) {
  const char* texts[] = {"null", "true", "0", "255", "256", "-1", "2147483648", "-2147483649", "4294967296",
                         "18446744073709551615", "9223372036854775808", "2.0", "-0.0", "1e300", "3.4028235e38",
                         R"("x")", R"("a\"b\u0001")", "[]", "{}", "[1, 2]", R"({"A": null})", R"({"A": 5})",
                         R"({"a": 1, "b": 2})"};
  for (const char* text : texts) {
    const Json tree = *json_parse(text);
    const JsonDocument doc = parse_doc(text);
    const JsonNode node = doc.root();
    EXPECT_EQ(json_describe(node), json_describe(tree)) << text;
    EXPECT_EQ(shown(read_u8(node)), shown(read_u8(tree))) << text;
    EXPECT_EQ(shown(read_u32(node)), shown(read_u32(tree))) << text;
    EXPECT_EQ(shown(read_i32(node)), shown(read_i32(tree))) << text;
    EXPECT_EQ(shown(read_u64(node)), shown(read_u64(tree))) << text;
    EXPECT_EQ(shown(read_i64(node)), shown(read_i64(tree))) << text;
    EXPECT_EQ(shown(read_f32(node)), shown(read_f32(tree))) << text;
    EXPECT_EQ(shown(read_f64(node)), shown(read_f64(tree))) << text;
    EXPECT_EQ(shown(read_bool(node)), shown(read_bool(tree))) << text;
    EXPECT_EQ(shown(read_string(node)), shown(read_string(Json(tree)))) << text;
    auto node_tag = read_enum_tag(node);
    auto tree_tag = read_enum_tag(Json(tree));
    ASSERT_EQ(node_tag.has_value(), tree_tag.has_value()) << text;
    if (!node_tag) {
      EXPECT_EQ(node_tag.error(), tree_tag.error()) << text;
      continue;
    }
    EXPECT_EQ(node_tag->name, tree_tag->name) << text;
    EXPECT_EQ(node_tag->string_form, tree_tag->string_form) << text;
    const auto node_unit = check_unit_content(*node_tag);
    const auto tree_unit = check_unit_content(*tree_tag);
    EXPECT_EQ(node_unit ? "ok" : node_unit.error(), tree_unit ? "ok" : tree_unit.error()) << text;
  }
}

// One record: `id` required, `name` optional (default "none", alias `title`), `flag` required.
struct Rec {
  std::uint64_t id = 0;
  std::string name = "none";
  bool flag = false;
};

std::string shown(const Decoded<Rec>& r) {
  return r ? "ok " + std::to_string(r->id) + "/" + r->name + "/" + (r->flag ? "t" : "f") : r.error();
}

template <class T, class Node>
Decoded<bool> store(T& out, Decoded<T> value) {
  if (!value) return err(value.error());
  out = *value;
  return true;
}

Decoded<Rec> rec_from_tree(Json&& node) {
  Rec r;
  const std::array<FieldReader, 3> fields{{
      {"id", true, [&](Json&& v) { return store<std::uint64_t, Json>(r.id, read_u64(v)); }},
      {"name", false, [&](Json&& v) { return store<std::string, Json>(r.name, read_string(std::move(v))); }, "title"},
      {"flag", true, [&](Json&& v) { return store<bool, Json>(r.flag, read_bool(v)); }},
  }};
  auto ok = read_record(std::move(node), "Rec", fields);
  if (!ok) return err(ok.error());
  return r;
}

Decoded<Rec> rec_from_node(JsonNode node) {
  static const RecordKeys keys({{"id"}, {"name", false, "title"}, {"flag"}});
  Rec r;
  auto ok = read_record(node, "Rec", keys, [&r](std::size_t field, JsonNode v) -> Decoded<bool> {
    if (field == 0) return store<std::uint64_t, JsonNode>(r.id, read_u64(v));
    if (field == 1) return store<std::string, JsonNode>(r.name, read_string(v));
    return store<bool, JsonNode>(r.flag, read_bool(v));
  });
  if (!ok) return err(ok.error());
  return r;
}

TEST(NodeReaders, RecordAndArrayRulesMatchTheTreeReaders) {
  const char* texts[] = {
      R"({"id": 1, "flag": true, "extra": {"deep": [1]}})",
      R"({"ID": 1, "flag": true})",
      R"({})",
      R"({"name": "a", "title": "b", "id": 1, "flag": true})",
      R"({"title": "t", "id": 2, "flag": false})",
      R"({"id": "x", "flag": "y"})",                          // the first error in key order
      R"({"id": "x", "id": 3, "flag": true})",                 // a repeated key keeps its last value
      R"({"flag": true, "id": 4, "name": "n", "flag": false})",
      R"([1, "n", true, 4])",
      R"([1, "n", true])",
      R"([1])",
      R"([])",
      R"([1, null, true])",
      R"("s")",
      R"(null)",
      R"(5)",
  };
  for (const char* text : texts) {
    const JsonDocument doc = parse_doc(text);
    EXPECT_EQ(shown(rec_from_node(doc.root())), shown(rec_from_tree(*json_parse(text)))) << text;
  }

  const char* arrays[] = {"[1, 2]", "[1]", "[1, 2, 3]", "[true]", "[1, true]", "{}", "null", "[]"};
  for (const char* text : arrays) {
    const JsonDocument doc = parse_doc(text);
    auto node_pair = read_fixed_array(doc.root(), 2, "an array of length 2", [](std::size_t, JsonNode v) -> Decoded<bool> {
      auto x = read_f32(v);
      if (!x) return err(x.error());
      return true;
    });
    auto tree_pair = read_fixed_array(*json_parse(text), 2, "an array of length 2", [](std::size_t, Json&& v) -> Decoded<bool> {
      auto x = read_f32(v);
      if (!x) return err(x.error());
      return true;
    });
    EXPECT_EQ(node_pair ? "ok" : node_pair.error(), tree_pair ? "ok" : tree_pair.error()) << text;
    auto node_list = read_list(doc.root(), [](JsonNode v) -> Decoded<bool> {
      auto x = read_u8(v);
      if (!x) return err(x.error());
      return true;
    });
    auto tree_list = read_list(*json_parse(text), [](Json&& v) -> Decoded<bool> {
      auto x = read_u8(v);
      if (!x) return err(x.error());
      return true;
    });
    EXPECT_EQ(node_list ? "ok" : node_list.error(), tree_list ? "ok" : tree_list.error()) << text;
  }
}

// A record of more than 64 fields keeps its filled fields another way; the rules are the same.
TEST(NodeReaders, WideRecords) {
  std::vector<std::string> names;
  std::vector<RecordKeys::Field> fields;
  for (int i = 0; i < 70; ++i) names.push_back("f" + std::to_string(100 + i));
  for (int i = 0; i < 70; ++i) fields.push_back({names[static_cast<std::size_t>(i)], i % 2 == 0});
  const RecordKeys keys(fields);
  auto read = [&keys](const std::string& text) {
    const JsonDocument doc = parse_doc(text);
    auto r = read_record(doc.root(), "Wide", keys, [](std::size_t, JsonNode) -> Decoded<bool> { return true; });
    return r ? std::string("ok") : r.error();
  };
  auto required_but = [&names](int left_out) {
    std::string text = "{\"f169\": 0";
    for (int i = 0; i < 70; i += 2) {
      if (i != left_out) text += ", \"" + names[static_cast<std::size_t>(i)] + "\": 0";
    }
    return text + "}";
  };
  EXPECT_EQ(read(required_but(-1)), "ok");
  EXPECT_EQ(read(required_but(66)), "missing field `f166`");
  EXPECT_EQ(read("{\"f100\": 0}"), "missing field `f102`");
}

}  // namespace
}  // namespace velmora::core
