// The fixed decode messages and the table-driven record reader shared by every JSON document
// Velmora reads.
#include "velmora/core/json_decode.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include "velmora/core/format.hpp"

namespace velmora::core {

std::string json_describe_string(std::string_view s) { return "string " + debug_quoted(s); }

std::string json_describe(const Json& node) {
  switch (node.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return node.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Json::value_t::number_unsigned: return "integer `" + std::to_string(node.get<std::uint64_t>()) + "`";
    case Json::value_t::number_integer: return "integer `" + std::to_string(node.get<std::int64_t>()) + "`";
    case Json::value_t::number_float: return "floating point `" + fmt_with_point(node.get<double>()) + "`";
    case Json::value_t::string: return json_describe_string(node.get_ref<const std::string&>());
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "null";
  }
}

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

template <class T>
Decoded<T> read_integer(const Json& node, std::string_view type_name) {
  if (node.is_number_unsigned()) {
    const auto v = node.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      return err(msg_invalid_value(json_describe(node), type_name));
    }
    return static_cast<T>(v);
  }
  if (node.is_number_integer()) {
    // Parsed text gives negative numbers only here; trees built in code may hold any signed value.
    const auto v = node.get<std::int64_t>();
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
    return err(msg_invalid_value(json_describe(node), type_name));
  }
  return err(msg_invalid_type(json_describe(node), type_name));
}

}  // namespace

Decoded<std::uint8_t> read_u8(const Json& node) { return read_integer<std::uint8_t>(node, "u8"); }
Decoded<std::uint32_t> read_u32(const Json& node) { return read_integer<std::uint32_t>(node, "u32"); }
Decoded<std::int32_t> read_i32(const Json& node) { return read_integer<std::int32_t>(node, "i32"); }
Decoded<std::uint64_t> read_u64(const Json& node) { return read_integer<std::uint64_t>(node, "u64"); }
Decoded<std::int64_t> read_i64(const Json& node) { return read_integer<std::int64_t>(node, "i64"); }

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

Decoded<float> read_f32(const Json& node, std::string_view expected) {
  if (node.is_number_float()) return narrow_to_f32(node.get<double>());
  if (node.is_number_unsigned()) return static_cast<float>(node.get<std::uint64_t>());
  if (node.is_number_integer()) return static_cast<float>(node.get<std::int64_t>());
  return err(msg_invalid_type(json_describe(node), expected));
}

Decoded<double> read_f64(const Json& node, std::string_view expected) {
  if (node.is_number_float()) return node.get<double>();
  if (node.is_number_unsigned()) return static_cast<double>(node.get<std::uint64_t>());
  if (node.is_number_integer()) return static_cast<double>(node.get<std::int64_t>());
  return err(msg_invalid_type(json_describe(node), expected));
}

Decoded<bool> read_bool(const Json& node) {
  if (node.is_boolean()) return node.get<bool>();
  return err(msg_invalid_type(json_describe(node), "a boolean"));
}

Decoded<std::string> read_string(Json&& node, std::string_view expected) {
  if (node.is_string()) return std::move(node.get_ref<std::string&>());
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
  return err(msg_invalid_type(json_describe(node), "struct " + std::string(record_name)));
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
