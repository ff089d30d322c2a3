#pragma once
// The machinery behind the project file's readers and writers: one codec per value type (read
// from a node of a parsed document, write through Out, and say whether every float inside is
// finite), and one field table per record from which the reader, the writer and the
// finite-number check are all driven.
//
// A row of a table says, for one member: its key, whether it is required, how it is written
// (always, left out when it equals the default, left out or written as null when absent), and
// which codec reads and writes it. The array position is the row's index. Defaults are the
// record's default member values, which are the values a missing key takes.

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/core/json_document.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/core/time_json.hpp"
#include "velmora/models/ids.hpp"

namespace velmora::models::persist {

using core::Decoded;
using core::err;
using core::Json;
using core::JsonNode;

// The document spells a positive decimal exponent with its sign ("1e+13"): its writers are made
// with this form.
inline constexpr core::JsonWriter::Exponent kExponent = core::JsonWriter::Exponent::Signed;

// The same spelling for text from a writer with bare exponents: rewrites every exponent outside
// strings.
void spell_exponent_signs(std::string& document);

// The writer side: the JSON writer plus the first value that could not be spelled (a text that
// is not UTF-8, a float that is not finite). Once an error is set the output is discarded.
class Out {
 public:
  explicit Out(core::JsonWriter& writer) : w_(writer) {}
  core::JsonWriter& json() noexcept { return w_; }
  void f32(float v);
  void text(std::string_view s);
  void path_text(std::string_view s);
  void fail(std::string_view message);
  const std::optional<std::string>& error() const noexcept { return error_; }

 private:
  core::JsonWriter& w_;
  std::optional<std::string> error_;
};

// ValueCodec<T>, specialised per value type: static Decoded<T> read(JsonNode);
// static void write(Out&, const T&); static bool finite(const T&).
template <class T>
struct ValueCodec;

// Reads a value tree with codec C: the tree is copied into a document first.
template <class C>
auto read_tree(const Json& tree) {
  const core::JsonDocument doc = core::JsonDocument::from_tree(tree);
  return C::read(doc.root());
}

// What readers and writers name: the value type's codec, which also reads a value tree.
template <class T>
struct Codec : ValueCodec<T> {
  using ValueCodec<T>::read;
  static auto read(const Json& tree) { return read_tree<ValueCodec<T>>(tree); }
};

// --- scalars ---

template <>
struct ValueCodec<bool> {
  static Decoded<bool> read(JsonNode j) { return core::read_bool(j); }
  static void write(Out& o, bool v) { o.json().value(v); }
  static bool finite(bool) { return true; }
};

template <>
struct ValueCodec<std::uint32_t> {
  static Decoded<std::uint32_t> read(JsonNode j) { return core::read_u32(j); }
  static void write(Out& o, std::uint32_t v) { o.json().value(static_cast<std::uint64_t>(v)); }
  static bool finite(std::uint32_t) { return true; }
};

template <>
struct ValueCodec<std::int64_t> {
  static Decoded<std::int64_t> read(JsonNode j) { return core::read_i64(j); }
  static void write(Out& o, std::int64_t v) { o.json().value(v); }
  static bool finite(std::int64_t) { return true; }
};

template <>
struct ValueCodec<std::uint64_t> {
  static Decoded<std::uint64_t> read(JsonNode j) { return core::read_u64(j); }
  static void write(Out& o, std::uint64_t v) { o.json().value(v); }
  static bool finite(std::uint64_t) { return true; }
};

template <>
struct ValueCodec<float> {
  static Decoded<float> read(JsonNode j) { return core::read_f32(j); }
  static void write(Out& o, float v) { o.f32(v); }
  static bool finite(float v) { return std::isfinite(v); }
};

template <>
struct ValueCodec<std::string> {
  static Decoded<std::string> read(JsonNode j) { return core::read_string(j); }
  static void write(Out& o, const std::string& v) { o.text(v); }
  static bool finite(const std::string&) { return true; }
};

// Ids: a bare unsigned 64-bit number; reading one raises its kind's counter at once.
template <IdKind K>
struct ValueCodec<Id<K>> {
  static Decoded<Id<K>> read(JsonNode j) {
    auto v = core::read_u64(j);
    if (!v) return err(std::move(v).error());
    id_observe(Id<K>{*v});
    return Id<K>{*v};
  }
  static void write(Out& o, Id<K> id) { o.json().value(id.value); }
  static bool finite(Id<K>) { return true; }
};

template <>
struct ValueCodec<core::Rational> {
  static Decoded<core::Rational> read(JsonNode j) { return core::read_rational(j); }
  static void write(Out& o, const core::Rational& v) { core::write_json(o.json(), v); }
  static bool finite(const core::Rational&) { return true; }
};

template <>
struct ValueCodec<core::RationalTime> {
  static Decoded<core::RationalTime> read(JsonNode j) { return core::read_rational_time(j); }
  static void write(Out& o, const core::RationalTime& v) { core::write_json(o.json(), v); }
  static bool finite(const core::RationalTime&) { return true; }
};

template <>
struct ValueCodec<core::TimeRange> {
  static Decoded<core::TimeRange> read(JsonNode j) { return core::read_time_range(j); }
  static void write(Out& o, const core::TimeRange& v) { core::write_json(o.json(), v); }
  static bool finite(const core::TimeRange&) { return true; }
};

// --- lists and keyed tables ---

template <class T>
struct ValueCodec<std::vector<T>> {
  static Decoded<std::vector<T>> read(JsonNode j) {
    std::vector<T> out;
    out.reserve(j.size());
    auto r = core::read_list(j, [&out](JsonNode e) -> Decoded<bool> {
      auto v = Codec<T>::read(e);
      if (!v) return err(std::move(v).error());
      out.push_back(std::move(*v));
      return true;
    });
    if (!r) return err(std::move(r).error());
    return out;
  }
  static void write(Out& o, const std::vector<T>& v) {
    o.json().begin_array();
    for (const T& e : v) Codec<T>::write(o, e);
    o.json().end_array();
  }
  static bool finite(const std::vector<T>& v) {
    for (const T& e : v) {
      if (!Codec<T>::finite(e)) return false;
    }
    return true;
  }
};

// A keyed table: an array of [key, value] pairs. Pairs are read in file order and inserted in
// that order, a later pair replacing an earlier one with the same key; the map's own ascending
// order (ids as numbers, names byte by byte) is the written order.
template <class Map>
struct KeyedTableCodec {
  using K = typename Map::key_type;
  using V = typename Map::mapped_type;

  static Decoded<Map> read(JsonNode j) {
    Map out;
    auto r = core::read_list(j, [&out](JsonNode e) -> Decoded<bool> {
      std::optional<K> key;
      // A pair is stored as soon as its value is read; a pair that then proves too long fails
      // the whole table, which is then not returned.
      return core::read_fixed_array(e, 2, "a tuple of size 2", [&out, &key](std::size_t i, JsonNode x) -> Decoded<bool> {
        if (i == 0) {
          auto k = Codec<K>::read(x);
          if (!k) return err(std::move(k).error());
          key = std::move(*k);
          return true;
        }
        auto v = Codec<V>::read(x);
        if (!v) return err(std::move(v).error());
        out.insert_or_assign(std::move(*key), std::move(*v));
        return true;
      });
    });
    if (!r) return err(std::move(r).error());
    return out;
  }
  static void write(Out& o, const Map& m) {
    o.json().begin_array();
    for (const auto& [k, v] : m) {
      o.json().begin_array();
      Codec<K>::write(o, k);
      Codec<V>::write(o, v);
      o.json().end_array();
    }
    o.json().end_array();
  }
  static bool finite(const Map& m) {
    for (const auto& [k, v] : m) {
      if (!Codec<V>::finite(v)) return false;
    }
    return true;
  }
};

template <class K, class V, class C, class A>
struct ValueCodec<std::map<K, V, C, A>> : KeyedTableCodec<std::map<K, V, C, A>> {};

// --- enumerations without content, read by name ---

// Specialise with `static constexpr std::array<std::string_view, N> names` in declaration order.
template <class E>
struct EnumNames;

template <class E>
  requires requires { EnumNames<E>::names; }
struct ValueCodec<E> {
  static Decoded<E> read(JsonNode j) {
    auto tag = core::read_enum_tag(j);
    if (!tag) return err(std::move(tag).error());
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] != tag->name) continue;
      auto unit = core::check_unit_content(*tag);
      if (!unit) return err(std::move(unit).error());
      return static_cast<E>(i);
    }
    return err(core::msg_unknown_variant(tag->name, std::span<const std::string_view>(names)));
  }
  static void write(Out& o, E v) { o.json().value(EnumNames<E>::names[static_cast<std::size_t>(v)]); }
  static bool finite(E) { return true; }
};

// --- records ---

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using record = R;
  using type = T;
};
template <class T>
struct Unwrap {
  using type = T;
};
template <class T>
struct Unwrap<std::optional<T>> {
  using type = T;
};

template <class R>
struct Field {
  std::string_view key;
  bool required = false;
  Decoded<bool> (*read)(R&, JsonNode) = nullptr;
  bool (*omit)(const R&) = nullptr;  // nullptr: always written
  void (*write)(Out&, const R&) = nullptr;
  bool (*finite)(const R&) = nullptr;
  std::string_view alias = {};
};

// How a member with a default or an absent state is written.
enum class Emit : std::uint8_t {
  Always,          // written whatever its value
  UnlessDefault,   // left out when equal to the record's default member value
  UnlessAbsent,    // optional: left out when absent
  NullWhenAbsent,  // optional: written as null when absent
};

template <class R>
const R& record_defaults() {
  static const R defaults{};
  return defaults;
}

template <auto M, class C>
Decoded<bool> read_member(typename MemberOf<decltype(M)>::record& r, JsonNode j) {
  using T = typename MemberOf<decltype(M)>::type;
  if constexpr (!std::is_same_v<T, typename Unwrap<T>::type>) {
    if (j.is_null()) {
      r.*M = std::nullopt;
      return true;
    }
  }
  auto v = C::read(j);
  if (!v) return err(std::move(v).error());
  r.*M = std::move(*v);
  return true;
}

template <auto M, class C>
void write_member(Out& o, const typename MemberOf<decltype(M)>::record& r) {
  using T = typename MemberOf<decltype(M)>::type;
  if constexpr (!std::is_same_v<T, typename Unwrap<T>::type>) {
    if (!(r.*M).has_value()) {
      o.json().null();
      return;
    }
    C::write(o, *(r.*M));
  } else {
    C::write(o, r.*M);
  }
}

template <auto M, class C>
bool finite_member(const typename MemberOf<decltype(M)>::record& r) {
  using T = typename MemberOf<decltype(M)>::type;
  if constexpr (!std::is_same_v<T, typename Unwrap<T>::type>) {
    return !(r.*M).has_value() || C::finite(*(r.*M));
  } else {
    return C::finite(r.*M);
  }
}

template <auto M>
bool omit_if_default(const typename MemberOf<decltype(M)>::record& r) {
  using R = typename MemberOf<decltype(M)>::record;
  return r.*M == record_defaults<R>().*M;
}

template <auto M>
bool omit_if_absent(const typename MemberOf<decltype(M)>::record& r) {
  using T = typename MemberOf<decltype(M)>::type;
  if constexpr (!std::is_same_v<T, typename Unwrap<T>::type>) {
    return !(r.*M).has_value();
  } else {
    return false;
  }
}

// A required member, always written.
template <auto M, class C = Codec<typename Unwrap<typename MemberOf<decltype(M)>::type>::type>>
constexpr Field<typename MemberOf<decltype(M)>::record> req(std::string_view key,
                                                                 std::string_view alias = {}) {
  return {key, true, &read_member<M, C>, nullptr, &write_member<M, C>, &finite_member<M, C>, alias};
}

// A member that takes its default (or absence, for an optional) when its key is missing.
template <auto M, class C = Codec<typename Unwrap<typename MemberOf<decltype(M)>::type>::type>>
constexpr Field<typename MemberOf<decltype(M)>::record> opt(std::string_view key, Emit emit) {
  using R = typename MemberOf<decltype(M)>::record;
  bool (*omit)(const R&) = nullptr;
  if (emit == Emit::UnlessDefault) omit = &omit_if_default<M>;
  if (emit == Emit::UnlessAbsent) omit = &omit_if_absent<M>;
  return {key, false, &read_member<M, C>, omit, &write_member<M, C>, &finite_member<M, C>, {}};
}

// The same with a record-specific rule for leaving the member out.
template <auto M, class C = Codec<typename Unwrap<typename MemberOf<decltype(M)>::type>::type>>
constexpr Field<typename MemberOf<decltype(M)>::record> opt(
    std::string_view key, bool (*omit)(const typename MemberOf<decltype(M)>::record&)) {
  return {key, false, &read_member<M, C>, omit, &write_member<M, C>, &finite_member<M, C>, {}};
}

// The table's keys as the document reader matches them.
template <class R>
core::RecordKeys record_keys(std::span<const Field<R>> fields) {
  std::vector<core::RecordKeys::Field> keys;
  keys.reserve(fields.size());
  for (const Field<R>& f : fields) keys.push_back({f.key, f.required, f.alias});
  return core::RecordKeys(std::move(keys));
}

template <class R>
Decoded<R> read_fields(JsonNode node, std::string_view name, std::span<const Field<R>> fields,
                       const core::RecordKeys& keys) {
  R record = record_defaults<R>();
  auto r = core::read_record(node, name, keys,
                             [&record, fields](std::size_t i, JsonNode v) { return fields[i].read(record, v); });
  if (!r) return err(std::move(r).error());
  return record;
}

template <class R>
void write_fields(Out& o, const R& r, std::span<const Field<R>> fields) {
  o.json().begin_object();
  for (const Field<R>& f : fields) {
    if (f.omit != nullptr && f.omit(r)) continue;
    o.json().key(f.key);
    f.write(o, r);
  }
  o.json().end_object();
}

// The key of the first member holding a non-finite float, if any.
template <class R>
std::optional<std::string_view> first_nonfinite_field(const R& r, std::span<const Field<R>> fields) {
  for (const Field<R>& f : fields) {
    if (!f.finite(r)) return f.key;
  }
  return std::nullopt;
}

// Specialise with `static constexpr std::string_view name` and
// `static std::span<const Field<R>> fields()`.
template <class R>
struct RecordTable;

template <class R>
  requires requires { RecordTable<R>::name; }
struct ValueCodec<R> {
  static Decoded<R> read(JsonNode j) {
    static const core::RecordKeys keys = record_keys<R>(RecordTable<R>::fields());
    return read_fields<R>(j, RecordTable<R>::name, RecordTable<R>::fields(), keys);
  }
  static void write(Out& o, const R& r) { write_fields<R>(o, r, RecordTable<R>::fields()); }
  static bool finite(const R& r) { return !first_nonfinite_field<R>(r, RecordTable<R>::fields()).has_value(); }
};

}  // namespace velmora::models::persist
