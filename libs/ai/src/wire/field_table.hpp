#pragma once
// The descriptor of one record field: its wire key, how it may be absent, its schema
// description, what kind of id it holds, and three operations derived from the member's C++
// type (read it from JSON, write its schema fragment, visit its ids). One table of these per
// record drives the decoder, the JSON Schema documents and the id rewrite of plan replay.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "velmora/ai/wire/decode.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"

namespace velmora::ai::wire_detail {

using core::Decoded;
using core::Json;

enum class Presence : std::uint8_t {
  Required,  // must be present and not null
  Nullable,  // may be absent or null in an object; must hold a place (null or value) in an array
  Optional,  // may be absent or null; may be left off the end of an array
};

using IdVisitor = std::function<void(WireIdKind, std::uint64_t&)>;

// Reader and schema fragment of one C++ member type; specialised in value_codec.hpp.
template <class T>
struct ValueCodec;

// Name, error description, schema description and field table of one record; specialised in
// record_table.hpp. Members: name, expected ("struct AddClip"), description, fields[], and
// optionally `strict = true` (unknown keys refused) and `variant_body = true` (a generator body).
template <class R>
struct RecordInfo;

template <class R>
struct FieldDesc {
  std::string_view key;
  std::string_view description;  // empty: the property has no description of its own
  Presence presence = Presence::Required;
  bool has_id = false;
  WireIdKind id_kind = WireIdKind::Clip;
  std::uint32_t min_items = 0;  // length limits of the schema; 0/0 means none
  std::uint32_t max_items = 0;
  Decoded<bool> (*read)(R&, Json&&) = nullptr;  // never given null for a non-required field
  Json (*schema)() = nullptr;                   // the value type's fragment, not yet nullable
  void (*visit_ids)(R&, WireIdKind, const IdVisitor&) = nullptr;

  constexpr FieldDesc ids(WireIdKind kind) const {
    FieldDesc f = *this;
    f.has_id = true;
    f.id_kind = kind;
    return f;
  }
  constexpr FieldDesc nullable() const {
    FieldDesc f = *this;
    f.presence = Presence::Nullable;
    return f;
  }
  constexpr FieldDesc items(std::uint32_t lo, std::uint32_t hi) const {
    FieldDesc f = *this;
    f.min_items = lo;
    f.max_items = hi;
    return f;
  }
};

template <class>
struct MemberPointer;
template <class R, class T>
struct MemberPointer<T R::*> {
  using record = R;
  using type = T;
};
template <auto M>
using RecordOf = typename MemberPointer<decltype(M)>::record;
template <auto M>
using MemberType = typename MemberPointer<decltype(M)>::type;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct ValueTypeOf {
  using type = T;
};
template <class T>
struct ValueTypeOf<std::optional<T>> {
  using type = T;
};

template <auto M>
Decoded<bool> read_member(RecordOf<M>& record, Json&& node) {
  using V = typename ValueTypeOf<MemberType<M>>::type;
  auto value = ValueCodec<V>::read(std::move(node));
  if (!value) return core::err(std::move(value).error());
  record.*M = std::move(*value);
  return true;
}

template <auto M>
void visit_member(RecordOf<M>& record, WireIdKind kind, const IdVisitor& visit) {
  using T = MemberType<M>;
  if constexpr (std::is_same_v<T, std::uint64_t>) {
    visit(kind, record.*M);
  } else if constexpr (std::is_same_v<T, std::vector<std::uint64_t>>) {
    for (auto& id : record.*M) visit(kind, id);
  }
}

template <auto M>
Json schema_member() {
  return ValueCodec<typename ValueTypeOf<MemberType<M>>::type>::schema();
}

template <auto M>
constexpr FieldDesc<RecordOf<M>> field(std::string_view key, std::string_view description = {}) {
  FieldDesc<RecordOf<M>> f;
  f.key = key;
  f.description = description;
  f.presence = IsOptional<MemberType<M>>::value ? Presence::Optional : Presence::Required;
  f.read = &read_member<M>;
  f.schema = &schema_member<M>;
  f.visit_ids = &visit_member<M>;
  return f;
}

template <class R>
constexpr bool record_is_strict() {
  if constexpr (requires { RecordInfo<R>::strict; }) {
    return RecordInfo<R>::strict;
  } else {
    return false;
  }
}

template <class R>
constexpr bool record_is_variant_body() {
  if constexpr (requires { RecordInfo<R>::variant_body; }) {
    return RecordInfo<R>::variant_body;
  } else {
    return false;
  }
}

}  // namespace velmora::ai::wire_detail
