#pragma once
// The strict reader layer over the JSON tree: the fixed message templates every record reader
// uses (project files, tool-call arguments, stream events), scalar readers with their range
// rules, enumeration tags, and one table-driven record reader for the object and array forms.
//
// Messages, exactly:
//   invalid type: <found>, expected <what>          invalid value: <found>, expected <what>
//   invalid length <n>, expected <what>             missing field `k`      duplicate field `k`
//   unknown variant `x`, expected `a` | `a` or `b` | one of `a`, `b`, `c`
// where <found> is json_describe(): null, boolean `true`, integer `5`, floating point `2.0`,
// string "x", sequence, map.
//
// Every reader comes in two forms with the same rules and messages: over the value tree (Json)
// and over a node of a parsed JsonDocument, which readers of large documents use.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/json_document.hpp"
#include "velmora/core/result.hpp"

namespace velmora::core {

// A decode failure is its message text; it names no position and no key path.
template <class T>
using Decoded = Result<T, std::string>;

std::string json_describe(const Json& node);
std::string json_describe(JsonNode node);
// "string \"x\"" with quotes, backslashes and control characters escaped.
std::string json_describe_string(std::string_view s);

std::string msg_invalid_type(std::string_view found, std::string_view expected);
std::string msg_invalid_value(std::string_view found, std::string_view expected);
std::string msg_invalid_length(std::uint64_t count, std::string_view expected);
std::string msg_missing_field(std::string_view key);
std::string msg_duplicate_field(std::string_view key);
std::string msg_unknown_variant(std::string_view name, std::span<const std::string_view> variants);

// Scalars. Integers take an integer node within range (a float node, even 2.0, is an invalid
// type; an integer out of range an invalid value); the expected text is the type name
// ("u8", "u32", "i32", "u64", "i64"). Floats take any number. Expected texts of the others:
// "a boolean", "a string", "path string".
Decoded<std::uint8_t> read_u8(const Json& node);
Decoded<std::uint32_t> read_u32(const Json& node);
Decoded<std::int32_t> read_i32(const Json& node);
Decoded<std::uint64_t> read_u64(const Json& node);
Decoded<std::int64_t> read_i64(const Json& node);
// The nearest float to `v`; beyond float's range, the infinity of its sign.
float narrow_to_f32(double v) noexcept;
Decoded<float> read_f32(const Json& node, std::string_view expected = "f32");
Decoded<double> read_f64(const Json& node, std::string_view expected = "f64");
Decoded<bool> read_bool(const Json& node);
Decoded<std::string> read_string(Json&& node, std::string_view expected = "a string");

Decoded<std::uint8_t> read_u8(JsonNode node);
Decoded<std::uint32_t> read_u32(JsonNode node);
Decoded<std::int32_t> read_i32(JsonNode node);
Decoded<std::uint64_t> read_u64(JsonNode node);
Decoded<std::int64_t> read_i64(JsonNode node);
Decoded<float> read_f32(JsonNode node, std::string_view expected = "f32");
Decoded<double> read_f64(JsonNode node, std::string_view expected = "f64");
Decoded<bool> read_bool(JsonNode node);
Decoded<std::string> read_string(JsonNode node, std::string_view expected = "a string");

// An enumeration value's tag: a string names a variant without content; an object with exactly
// one member names the variant by its key and carries the content as its value.
struct EnumTag {
  std::string name;
  Json content;          // null for the string form
  bool string_form = false;
};
// Empty or multi-member objects: invalid value "map", expected "map with a single key";
// anything else: invalid type, expected "string or map".
Decoded<EnumTag> read_enum_tag(Json&& node);
// A variant without content written in object form must carry null: else invalid type of the
// content, expected "unit".
Decoded<bool> check_unit_content(const EnumTag& tag);

// The same over a document node; the name and content stay in the document.
struct EnumTagNode {
  std::string_view name;
  JsonNode content;  // null for the string form
  bool string_form = false;
};
Decoded<EnumTagNode> read_enum_tag(JsonNode node);
Decoded<bool> check_unit_content(const EnumTagNode& tag);

// One field of a record, in declaration order. `read` converts the member's value and stores it
// in the record being filled; fields that are not filled keep the value the record was built
// with (its default), unless `required`.
struct FieldReader {
  std::string_view key;
  bool required = true;
  std::function<Decoded<bool>(Json&&)> read;
  std::string_view alias = {};
};

// Reads a record in object form (members in byte order of their keys, unknown keys skipped,
// first error wins, then the first missing required field in declaration order) or array form
// (elements in field order; a missing required element is "invalid length <position>, expected
// struct <Name> with <N> elements"; surplus elements "fewer elements in array"). Any other node:
// invalid type, expected "struct <Name>".
Decoded<bool> read_record(Json&& node, std::string_view record_name, std::span<const FieldReader> fields);

// The record's length text: "struct Track with 11 elements", "struct AnimationRef with 1 element".
std::string record_length_text(std::string_view record_name, std::size_t field_count);

// Fixed-size arrays and pairs: fewer elements than `n` is invalid length <count> with
// `expected`; more, after all were read, "fewer elements in array".
Decoded<bool> read_fixed_array(Json&& node, std::size_t n, std::string_view expected,
                               const std::function<Decoded<bool>(std::size_t, Json&&)>& element);

// A list: the node must be an array ("a sequence"); elements are read in order.
Decoded<bool> read_list(Json&& node, const std::function<Decoded<bool>(Json&&)>& element);

// --- the record and array rules over document nodes ---

namespace json_detail {
class FilledFields;
}  // namespace json_detail

// A record's fields as the document reader matches them: in declaration order, and each key
// and alias also in ascending byte order, so that an object's members (which come in that
// order) are matched in one pass. Made once per record type.
class RecordKeys {
 public:
  struct Field {
    std::string_view key;
    bool required = true;
    std::string_view alias = {};
  };
  explicit RecordKeys(std::vector<Field> fields);

  std::size_t size() const noexcept { return fields_.size(); }
  const Field& operator[](std::size_t i) const noexcept { return fields_[i]; }
  // The first required field (in declaration order) that `filled` lacks; size() when none.
  std::size_t first_missing(const json_detail::FilledFields& filled) const noexcept;

  // Finds the fields of members met in ascending key order.
  class Matcher {
   public:
    explicit Matcher(const RecordKeys& keys) noexcept : keys_(keys) {}
    // The first field (in declaration order) with this key or alias; size() when none.
    std::size_t find(std::string_view key) noexcept {
      const auto& sorted = keys_.sorted_;
      while (next_ < sorted.size()) {
        const int order = json_key_compare(sorted[next_].first, key);
        if (order == 0) return sorted[next_].second;
        if (order > 0) break;
        ++next_;
      }
      return keys_.size();
    }

   private:
    const RecordKeys& keys_;
    std::size_t next_ = 0;
  };

 private:
  std::vector<Field> fields_;
  std::vector<std::pair<std::string_view, std::size_t>> sorted_;  // (key or alias, field), ascending
  std::uint64_t required_ = 0;  // bit i: field i is required (records of up to 64 fields)
};

// read_record's rules over a document node; `read(field, value)` stores one member.
template <class Read>
Decoded<bool> read_record(JsonNode node, std::string_view record_name, const RecordKeys& keys, Read&& read);

// read_fixed_array's and read_list's rules over a document node.
template <class Element>
Decoded<bool> read_fixed_array(JsonNode node, std::size_t n, std::string_view expected, Element&& element);
template <class Element>
Decoded<bool> read_list(JsonNode node, Element&& element);

// --- how the node forms are carried out ---

namespace json_detail {

// Which fields a record's members have filled.
class FilledFields {
 public:
  explicit FilledFields(std::size_t n) {
    if (n > 64) many_.assign(n, false);
  }
  // False when the field was filled already.
  bool fill(std::size_t i) {
    if (!many_.empty()) {
      if (many_[i]) return false;
      many_[i] = true;
      return true;
    }
    const std::uint64_t bit = std::uint64_t{1} << i;
    if ((bits_ & bit) != 0) return false;
    bits_ |= bit;
    return true;
  }
  bool filled(std::size_t i) const { return many_.empty() ? (bits_ >> i & 1U) != 0 : many_[i]; }
  // A record of up to 64 fields keeps its filled fields as the bits of one word.
  bool small() const noexcept { return many_.empty(); }
  std::uint64_t bits() const noexcept { return bits_; }

 private:
  std::uint64_t bits_ = 0;
  std::vector<bool> many_;
};

std::string record_type_text(std::string_view record_name);

}  // namespace json_detail

template <class Read>
Decoded<bool> read_record(JsonNode node, std::string_view record_name, const RecordKeys& keys, Read&& read) {
  const std::size_t count = keys.size();
  if (node.is_object()) {
    json_detail::FilledFields filled(count);
    RecordKeys::Matcher matcher(keys);
    for (const JsonMember& m : node.members()) {
      const std::size_t index = matcher.find(m.key);
      if (index == count) continue;  // unknown keys are skipped unexamined
      if (!filled.fill(index)) return err(msg_duplicate_field(keys[index].key));
      auto r = read(index, m.value);
      if (!r) return r;
    }
    const std::size_t missing = keys.first_missing(filled);
    if (missing != count) return err(msg_missing_field(keys[missing].key));
    return true;
  }
  if (node.is_array()) {
    const std::size_t n = node.size();
    std::size_t i = 0;
    for (const JsonNode e : node.elements()) {
      if (i == count) break;
      auto r = read(i, e);
      if (!r) return r;
      ++i;
    }
    for (; i < count; ++i) {
      if (keys[i].required) return err(msg_invalid_length(i, record_length_text(record_name, count)));
    }
    if (n > count) return err(msg_invalid_length(n, "fewer elements in array"));
    return true;
  }
  return err(msg_invalid_type(json_describe(node), json_detail::record_type_text(record_name)));
}

template <class Element>
Decoded<bool> read_fixed_array(JsonNode node, std::size_t n, std::string_view expected, Element&& element) {
  if (!node.is_array()) return err(msg_invalid_type(json_describe(node), expected));
  std::size_t i = 0;
  for (const JsonNode e : node.elements()) {
    if (i == n) break;
    auto r = element(i, e);
    if (!r) return r;
    ++i;
  }
  const std::size_t size = node.size();
  if (size < n) return err(msg_invalid_length(size, expected));
  if (size > n) return err(msg_invalid_length(size, "fewer elements in array"));
  return true;
}

template <class Element>
Decoded<bool> read_list(JsonNode node, Element&& element) {
  if (!node.is_array()) return err(msg_invalid_type(json_describe(node), "a sequence"));
  for (const JsonNode e : node.elements()) {
    auto r = element(e);
    if (!r) return r;
  }
  return true;
}

}  // namespace velmora::core
