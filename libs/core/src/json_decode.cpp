// The fixed decode messages and the table-driven record reader shared by every JSON document
// Velmora reads.
#include "velmora/core/json_decode.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "velmora/core/format.hpp"

namespace velmora::core {

std::string json_describe_string(std::string_view s) { return "string " + debug_quoted(s); }

namespace {

// The scalar rules are written once for both node forms over these accessors.
JsonKind kind_of(const Json& j) {
  switch (j.type()) {
    case Json::value_t::boolean: return JsonKind::Boolean;
    case Json::value_t::number_unsigned: return JsonKind::Unsigned;
    case Json::value_t::number_integer: return JsonKind::Signed;
    case Json::value_t::number_float: return JsonKind::Float;
    case Json::value_t::string: return JsonKind::String;
    case Json::value_t::array: return JsonKind::Array;
    case Json::value_t::object: return JsonKind::Object;
    default: return JsonKind::Null;
  }
}
JsonKind kind_of(JsonNode n) { return n.kind(); }
bool boolean_of(const Json& j) { return j.get<bool>(); }
bool boolean_of(JsonNode n) { return n.boolean(); }
std::uint64_t unsigned_of(const Json& j) { return j.get<std::uint64_t>(); }
std::uint64_t unsigned_of(JsonNode n) { return n.unsigned_value(); }
std::int64_t signed_of(const Json& j) { return j.get<std::int64_t>(); }
std::int64_t signed_of(JsonNode n) { return n.signed_value(); }
double float_of(const Json& j) { return j.get<double>(); }
double float_of(JsonNode n) { return n.float_value(); }
std::string_view string_of(const Json& j) { return j.get_ref<const std::string&>(); }
std::string_view string_of(JsonNode n) { return n.string(); }

template <class Node>
std::string describe(const Node& node) {
  switch (kind_of(node)) {
    case JsonKind::Null: return "null";
    case JsonKind::Boolean: return boolean_of(node) ? "boolean `true`" : "boolean `false`";
    case JsonKind::Unsigned: return "integer `" + std::to_string(unsigned_of(node)) + "`";
    case JsonKind::Signed: return "integer `" + std::to_string(signed_of(node)) + "`";
    case JsonKind::Float: return "floating point `" + fmt_with_point(float_of(node)) + "`";
    case JsonKind::String: return json_describe_string(string_of(node));
    case JsonKind::Array: return "sequence";
    case JsonKind::Object: return "map";
  }
  return "null";
}

}  // namespace

std::string json_describe(const Json& node) { return describe(node); }
std::string json_describe(JsonNode node) { return describe(node); }

std::string msg_invalid_type(std::string_view found, std::string_view expected) {
  return "invalid type: " + std::string(found) + ", expected " + std::string(expected);
}

std::string msg_invalid_value(std::string_view found, std::string_view expected) {
  return "invalid value: " + std::string(found) + ", expected " + std::string(expected);
}

std::string msg_invalid_length(std::uint64_t count, std::string_view expected) {
  return "invalid length " + std::to_string(count) + ", expected " + std::string(expected);
}

std::string msg_missing_field(std::string_view key) { return "missing field `" + std::string(key) + "`"; }

std::string msg_duplicate_field(std::string_view key) { return "duplicate field `" + std::string(key) + "`"; }

std::string msg_unknown_variant(std::string_view name, std::span<const std::string_view> variants) {
  std::string out = "unknown variant `" + std::string(name) + "`, expected ";
  if (variants.empty()) return out.substr(0, out.size() - std::string_view(", expected ").size()) + ", there are no variants";
  if (variants.size() == 1) return out + "`" + std::string(variants[0]) + "`";
  if (variants.size() == 2) return out + "`" + std::string(variants[0]) + "` or `" + std::string(variants[1]) + "`";
  out += "one of ";
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (i > 0) out += ", ";
    out += "`" + std::string(variants[i]) + "`";
  }
  return out;
}

namespace {

template <class T, class Node>
Decoded<T> read_integer(const Node& node, std::string_view type_name) {
  const JsonKind kind = kind_of(node);
  if (kind == JsonKind::Unsigned) {
    const std::uint64_t v = unsigned_of(node);
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      return err(msg_invalid_value(describe(node), type_name));
    }
    return static_cast<T>(v);
  }
  if (kind == JsonKind::Signed) {
    // Parsed text gives negative numbers only here; trees built in code may hold any signed value.
    const std::int64_t v = signed_of(node);
    if constexpr (std::numeric_limits<T>::is_signed) {
      if (v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
          v <= static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
        return static_cast<T>(v);
      }
    } else {
      if (v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
        return static_cast<T>(v);
      }
    }
    return err(msg_invalid_value(describe(node), type_name));
  }
  return err(msg_invalid_type(describe(node), type_name));
}

template <class Node>
Decoded<double> read_number(const Node& node, std::string_view expected) {
  switch (kind_of(node)) {
    case JsonKind::Float: return float_of(node);
    case JsonKind::Unsigned: return static_cast<double>(unsigned_of(node));
    case JsonKind::Signed: return static_cast<double>(signed_of(node));
    default: return err(msg_invalid_type(describe(node), expected));
  }
}

template <class Node>
Decoded<float> read_float(const Node& node, std::string_view expected) {
  // Integers convert straight to float (one rounding), floats through narrow_to_f32.
  switch (kind_of(node)) {
    case JsonKind::Float: return narrow_to_f32(float_of(node));
    case JsonKind::Unsigned: return static_cast<float>(unsigned_of(node));
    case JsonKind::Signed: return static_cast<float>(signed_of(node));
    default: return err(msg_invalid_type(describe(node), expected));
  }
}

template <class Node>
Decoded<bool> read_boolean(const Node& node) {
  if (kind_of(node) == JsonKind::Boolean) return boolean_of(node);
  return err(msg_invalid_type(describe(node), "a boolean"));
}

}  // namespace

Decoded<std::uint8_t> read_u8(const Json& node) { return read_integer<std::uint8_t>(node, "u8"); }
Decoded<std::uint32_t> read_u32(const Json& node) { return read_integer<std::uint32_t>(node, "u32"); }
Decoded<std::int32_t> read_i32(const Json& node) { return read_integer<std::int32_t>(node, "i32"); }
Decoded<std::uint64_t> read_u64(const Json& node) { return read_integer<std::uint64_t>(node, "u64"); }
Decoded<std::int64_t> read_i64(const Json& node) { return read_integer<std::int64_t>(node, "i64"); }
Decoded<std::uint8_t> read_u8(JsonNode node) { return read_integer<std::uint8_t>(node, "u8"); }
Decoded<std::uint32_t> read_u32(JsonNode node) { return read_integer<std::uint32_t>(node, "u32"); }
Decoded<std::int32_t> read_i32(JsonNode node) { return read_integer<std::int32_t>(node, "i32"); }
Decoded<std::uint64_t> read_u64(JsonNode node) { return read_integer<std::uint64_t>(node, "u64"); }
Decoded<std::int64_t> read_i64(JsonNode node) { return read_integer<std::int64_t>(node, "i64"); }

float narrow_to_f32(double v) noexcept {
  // Converting a double outside float's range is undefined in C++; the nearest float of such a
  // value is the infinity of its sign.
  constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
  if (v > kMax) {
    // Values that still round down to FLT_MAX stay finite.
    return v < kMax + std::ldexp(1.0, 103) ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
  }
  if (v < -kMax) {
    return v > -kMax - std::ldexp(1.0, 103) ? std::numeric_limits<float>::lowest() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);
}

Decoded<float> read_f32(const Json& node, std::string_view expected) { return read_float(node, expected); }
Decoded<float> read_f32(JsonNode node, std::string_view expected) { return read_float(node, expected); }
Decoded<double> read_f64(const Json& node, std::string_view expected) { return read_number(node, expected); }
Decoded<double> read_f64(JsonNode node, std::string_view expected) { return read_number(node, expected); }
Decoded<bool> read_bool(const Json& node) { return read_boolean(node); }
Decoded<bool> read_bool(JsonNode node) { return read_boolean(node); }

Decoded<std::string> read_string(Json&& node, std::string_view expected) {
  if (node.is_string()) return std::move(node.get_ref<std::string&>());
  return err(msg_invalid_type(json_describe(node), expected));
}

Decoded<std::string> read_string(JsonNode node, std::string_view expected) {
  if (node.is_string()) return std::string(node.string());
  return err(msg_invalid_type(json_describe(node), expected));
}

Decoded<EnumTag> read_enum_tag(Json&& node) {
  if (node.is_string()) {
    return EnumTag{std::move(node.get_ref<std::string&>()), Json(), true};
  }
  if (node.is_object()) {
    if (node.size() != 1) return err(msg_invalid_value("map", "map with a single key"));
    auto it = node.begin();
    return EnumTag{it.key(), std::move(it.value()), false};
  }
  return err(msg_invalid_type(json_describe(node), "string or map"));
}

Decoded<bool> check_unit_content(const EnumTag& tag) {
  if (tag.string_form || tag.content.is_null()) return true;
  return err(msg_invalid_type(json_describe(tag.content), "unit"));
}

Decoded<EnumTagNode> read_enum_tag(JsonNode node) {
  if (node.is_string()) return EnumTagNode{node.string(), JsonNode(), true};
  if (node.is_object()) {
    if (node.size() != 1) return err(msg_invalid_value("map", "map with a single key"));
    const JsonMember m = *node.members().begin();
    return EnumTagNode{m.key, m.value, false};
  }
  return err(msg_invalid_type(json_describe(node), "string or map"));
}

Decoded<bool> check_unit_content(const EnumTagNode& tag) {
  if (tag.string_form || tag.content.is_null()) return true;
  return err(msg_invalid_type(json_describe(tag.content), "unit"));
}

std::string record_length_text(std::string_view record_name, std::size_t field_count) {
  return "struct " + std::string(record_name) + " with " + std::to_string(field_count) +
         (field_count == 1 ? " element" : " elements");
}

Decoded<bool> read_record(Json&& node, std::string_view record_name, std::span<const FieldReader> fields) {
  if (node.is_object()) {
    std::vector<bool> filled(fields.size(), false);
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      std::size_t index = fields.size();
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key == key || (!fields[i].alias.empty() && fields[i].alias == key)) {
          index = i;
          break;
        }
      }
      if (index == fields.size()) continue;  // unknown keys are skipped unexamined
      if (filled[index]) return err(msg_duplicate_field(fields[index].key));
      filled[index] = true;
      auto r = fields[index].read(std::move(it.value()));
      if (!r) return err(std::move(r).error());
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!filled[i] && fields[i].required) return err(msg_missing_field(fields[i].key));
    }
    return true;
  }
  if (node.is_array()) {
    const std::size_t n = node.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i >= n) {
        if (fields[i].required) return err(msg_invalid_length(i, record_length_text(record_name, fields.size())));
        continue;
      }
      auto r = fields[i].read(std::move(node[i]));
      if (!r) return err(std::move(r).error());
    }
    if (n > fields.size()) return err(msg_invalid_length(n, "fewer elements in array"));
    return true;
  }
  return err(msg_invalid_type(json_describe(node), json_detail::record_type_text(record_name)));
}

std::string json_detail::record_type_text(std::string_view record_name) { return "struct " + std::string(record_name); }

RecordKeys::RecordKeys(std::vector<Field> fields) : fields_(std::move(fields)) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    sorted_.emplace_back(fields_[i].key, i);
    if (!fields_[i].alias.empty()) sorted_.emplace_back(fields_[i].alias, i);
    if (fields_[i].required && i < 64) required_ |= std::uint64_t{1} << i;
  }
  std::sort(sorted_.begin(), sorted_.end());
}

std::size_t RecordKeys::first_missing(const json_detail::FilledFields& filled) const noexcept {
  if (filled.small()) {
    const std::uint64_t missing = required_ & ~filled.bits();
    return missing == 0 ? fields_.size() : static_cast<std::size_t>(std::countr_zero(missing));
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (!filled.filled(i) && fields_[i].required) return i;
  }
  return fields_.size();
}

Decoded<bool> read_fixed_array(Json&& node, std::size_t n, std::string_view expected,
                               const std::function<Decoded<bool>(std::size_t, Json&&)>& element) {
  if (!node.is_array()) return err(msg_invalid_type(json_describe(node), expected));
  const std::size_t size = node.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= size) return err(msg_invalid_length(size, expected));
    auto r = element(i, std::move(node[i]));
    if (!r) return err(std::move(r).error());
  }
  if (size > n) return err(msg_invalid_length(size, "fewer elements in array"));
  return true;
}

Decoded<bool> read_list(Json&& node, const std::function<Decoded<bool>(Json&&)>& element) {
  if (!node.is_array()) return err(msg_invalid_type(json_describe(node), "a sequence"));
  for (auto& e : node) {
    auto r = element(std::move(e));
    if (!r) return err(std::move(r).error());
  }
  return true;
}

}  // namespace velmora::core
