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

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::core {

// A decode failure is its message text; it names no position and no key path.
template <class T>
using Decoded = Result<T, std::string>;

std::string json_describe(const Json& node);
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

}  // namespace velmora::core
