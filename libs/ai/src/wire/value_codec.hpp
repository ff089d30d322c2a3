#pragma once
// Readers and schema fragments of every member type a wire record holds, and the record
// reader that runs over a record's field table in the object form and the array form.
//
// Object form: keys are visited in ascending byte order (the order the JSON tree holds them);
// a key naming no field is skipped (refused by strict records), null leaves a non-required
// field unset, the first failing value ends the read, and then the first missing required
// field in declaration order is reported. Array form: elements are the fields in declaration
// order; only optional fields may be left off the end; surplus elements are refused after
// every field was read.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "schema/fragments.hpp"
#include "wire/enum_info.hpp"
#include "wire/field_table.hpp"

namespace velmora::ai::wire_detail {

using core::err;
using core::json_describe;
using core::msg_invalid_length;
using core::msg_invalid_type;

// "unknown field `x`, expected one of `a`, `b`, `c`".
std::string msg_unknown_field(std::string_view key, std::span<const std::string_view> fields);

// Element count texts: "<expected> with 3 elements", "... with 1 element"; and the surplus
// text of a generator body: "1 element in sequence", "4 elements in sequence".
std::string count_text(std::string_view expected, std::size_t n);
std::string sequence_count_text(std::size_t n);

Decoded<WireGenerator> read_generator(Json&& node);

template <class E>
Decoded<E> read_wire_enum(Json&& node) {
  using Info = EnumInfo<E>;
  auto tag = core::read_enum_tag(std::move(node));
  if (!tag) return err(std::move(tag).error());
  for (std::size_t i = 0; i < Info::names.size(); ++i) {
    if (Info::names[i] == tag->name) {
      auto unit = core::check_unit_content(*tag);
      if (!unit) return err(std::move(unit).error());
      return static_cast<E>(i);
    }
  }
  return err(core::msg_unknown_variant(tag->name, Info::names));
}

// A fixed-size array: not an array is an invalid type and too few elements an invalid length,
// both with `expected`; elements are read in order and a failing one ends the read at once;
// surplus elements are refused with `surplus` once all n were read.
template <class T, std::size_t N, class ReadElement>
Decoded<std::array<T, N>> read_fixed(Json&& node, std::string_view expected, std::string_view surplus,
                                     ReadElement read_element) {
  if (!node.is_array()) return err(msg_invalid_type(json_describe(node), expected));
  const std::size_t size = node.size();
  std::array<T, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    if (i >= size) return err(msg_invalid_length(size, expected));
    auto v = read_element(node[i]);
    if (!v) return err(std::move(v).error());
    out[i] = *v;
  }
  if (size > N) return err(msg_invalid_length(size, surplus));
  return out;
}

template <class R>
Decoded<R> read_record_object(Json&& node) {
  using Info = RecordInfo<R>;
  constexpr std::size_t n = std::size(Info::fields);
  R record{};
  std::array<bool, n> seen{};
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    std::size_t index = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (Info::fields[i].key == key) {
        index = i;
        break;
      }
    }
    if (index == n) {
      if constexpr (record_is_strict<R>()) {
        std::array<std::string_view, n> keys{};
        for (std::size_t i = 0; i < n; ++i) keys[i] = Info::fields[i].key;
        return err(msg_unknown_field(key, keys));
      }
      continue;
    }
    seen[index] = true;
    const auto& f = Info::fields[index];
    if (it.value().is_null() && f.presence != Presence::Required) continue;
    auto r = f.read(record, std::move(it.value()));
    if (!r) return err(std::move(r).error());
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!seen[i] && Info::fields[i].presence == Presence::Required) {
      return err(core::msg_missing_field(Info::fields[i].key));
    }
  }
  return record;
}

template <class R>
Decoded<R> read_record_array(Json&& node) {
  using Info = RecordInfo<R>;
  constexpr std::size_t n = std::size(Info::fields);
  R record{};
  const std::size_t size = node.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& f = Info::fields[i];
    if (i >= size) {
      if (f.presence == Presence::Optional) break;
      return err(msg_invalid_length(size, count_text(Info::expected, n)));
    }
    Json& element = node[i];
    if (element.is_null() && f.presence != Presence::Required) continue;
    auto r = f.read(record, std::move(element));
    if (!r) return err(std::move(r).error());
  }
  if (size > n) {
    if constexpr (record_is_variant_body<R>()) {
      return err(msg_invalid_length(size, sequence_count_text(n)));
    } else {
      return err(msg_invalid_length(size, "fewer elements in array"));
    }
  }
  return record;
}

// A record in either form; any other JSON value is an invalid type, expected "struct <Name>".
template <class R>
Decoded<R> read_record_value(Json&& node) {
  if (node.is_object()) return read_record_object<R>(std::move(node));
  if (node.is_array()) return read_record_array<R>(std::move(node));
  return err(msg_invalid_type(json_describe(node), RecordInfo<R>::expected));
}

// ---- codecs of the member types -------------------------------------------------------------

template <>
struct ValueCodec<std::uint64_t> {
  static Decoded<std::uint64_t> read(Json&& n) { return core::read_u64(n); }
  static Json schema() { return schema_detail::schema_id(); }
};
template <>
struct ValueCodec<std::uint32_t> {
  static Decoded<std::uint32_t> read(Json&& n) { return core::read_u32(n); }
  static Json schema() { return schema_detail::schema_index(); }
};
template <>
struct ValueCodec<double> {
  static Decoded<double> read(Json&& n) { return core::read_f64(n); }
  static Json schema() { return schema_detail::schema_number(); }
};
template <>
struct ValueCodec<float> {
  static Decoded<float> read(Json&& n) { return core::read_f32(n); }
  static Json schema() { return schema_detail::schema_float(); }
};
template <>
struct ValueCodec<bool> {
  static Decoded<bool> read(Json&& n) { return core::read_bool(n); }
  static Json schema() { return schema_detail::schema_boolean(); }
};
template <>
struct ValueCodec<std::string> {
  static Decoded<std::string> read(Json&& n) { return core::read_string(std::move(n)); }
  static Json schema() { return schema_detail::schema_string(); }
};
template <>
struct ValueCodec<WirePoint> {
  static Decoded<WirePoint> read(Json&& n) {
    return read_fixed<double, 2>(std::move(n), "an array of length 2", "fewer elements in array",
                                 [](const Json& e) { return core::read_f64(e); });
  }
  static Json schema() { return schema_detail::schema_fixed_array(schema_detail::schema_number(), 2); }
};
template <>
struct ValueCodec<WireRgb> {
  static Decoded<WireRgb> read(Json&& n) {
    return read_fixed<std::uint8_t, 3>(std::move(n), "an array of length 3", "fewer elements in array",
                                       [](const Json& e) { return core::read_u8(e); });
  }
  static Json schema() { return schema_detail::schema_fixed_array(schema_detail::schema_u8(), 3); }
};
template <>
struct ValueCodec<WireRgba> {
  static Decoded<WireRgba> read(Json&& n) {
    return read_fixed<std::uint8_t, 4>(std::move(n), "an array of length 4", "4 elements in sequence",
                                       [](const Json& e) { return core::read_u8(e); });
  }
  static Json schema() { return schema_detail::schema_fixed_array(schema_detail::schema_u8(), 4); }
};
template <>
struct ValueCodec<std::vector<std::uint64_t>> {
  static Decoded<std::vector<std::uint64_t>> read(Json&& n) {
    if (!n.is_array()) return err(msg_invalid_type(json_describe(n), "a sequence"));
    std::vector<std::uint64_t> ids;
    ids.reserve(n.size());
    for (const auto& e : n) {
      auto id = core::read_u64(e);
      if (!id) return err(std::move(id).error());
      ids.push_back(*id);
    }
    return ids;
  }
  static Json schema() { return schema_detail::schema_list(schema_detail::schema_id()); }
};
template <>
struct ValueCodec<WireGenerator> {
  static Decoded<WireGenerator> read(Json&& n) { return read_generator(std::move(n)); }
  static Json schema() { return schema_detail::generator_body(); }
};

template <class T>
  requires std::is_enum_v<T>
struct ValueCodec<T> {
  static Decoded<T> read(Json&& n) { return read_wire_enum<T>(std::move(n)); }
  static Json schema() { return schema_detail::enum_body<T>(); }
};

template <class T>
  requires requires { RecordInfo<T>::fields; }
struct ValueCodec<T> {
  static Decoded<T> read(Json&& n) { return read_record_value<T>(std::move(n)); }
  static Json schema() { return schema_detail::record_body<T>(); }
};

}  // namespace velmora::ai::wire_detail
