#pragma once
// Codecs of the small values every record holds: points, colours, easing, keyframes and the
// animatable Param (an untagged union: the keyframed object, else the bare constant).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "persist/codec.hpp"
#include "velmora/models/param.hpp"

namespace velmora::models::persist {

inline constexpr std::string_view kParamMismatch = "data did not match any variant of untagged enum Param";

// A fixed array of n numbers read element by element.
template <std::size_t N, class Elem, class Set>
Decoded<bool> read_numbers(JsonNode j, std::string_view expected, Set set) {
  return core::read_fixed_array(j, N, expected, [&set](std::size_t i, JsonNode e) -> Decoded<bool> {
    auto v = Codec<Elem>::read(e);
    if (!v) return err(std::move(v).error());
    set(i, *v);
    return true;
  });
}

template <>
struct ValueCodec<std::uint8_t> {
  static Decoded<std::uint8_t> read(JsonNode j) { return core::read_u8(j); }
  static void write(Out& o, std::uint8_t v) { o.json().value(static_cast<std::uint64_t>(v)); }
  static bool finite(std::uint8_t) { return true; }
};

template <>
struct ValueCodec<Vec2> {
  static Decoded<Vec2> read(JsonNode j) {
    Vec2 v;
    auto r = read_numbers<2, float>(j, "an array of length 2",
                                    [&v](std::size_t i, float x) { (i == 0 ? v.x : v.y) = x; });
    if (!r) return err(std::move(r).error());
    return v;
  }
  static void write(Out& o, const Vec2& v) {
    o.json().begin_array();
    o.f32(v.x);
    o.f32(v.y);
    o.json().end_array();
  }
  static bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};

template <>
struct ValueCodec<Rgba> {
  static Decoded<Rgba> read(JsonNode j) {
    std::array<std::uint8_t, 4> c{};
    auto r = read_numbers<4, std::uint8_t>(j, "an array of length 4",
                                           [&c](std::size_t i, std::uint8_t x) { c[i] = x; });
    if (!r) return err(std::move(r).error());
    return Rgba{c[0], c[1], c[2], c[3]};
  }
  static void write(Out& o, const Rgba& c) {
    o.json().begin_array();
    for (std::uint8_t x : {c.r, c.g, c.b, c.a}) o.json().value(static_cast<std::uint64_t>(x));
    o.json().end_array();
  }
  static bool finite(const Rgba&) { return true; }
};

template <>
struct ValueCodec<Rgb> {
  static Decoded<Rgb> read(JsonNode j) {
    std::array<std::uint8_t, 3> c{};
    auto r = read_numbers<3, std::uint8_t>(j, "an array of length 3",
                                           [&c](std::size_t i, std::uint8_t x) { c[i] = x; });
    if (!r) return err(std::move(r).error());
    return Rgb{c[0], c[1], c[2]};
  }
  static void write(Out& o, const Rgb& c) {
    o.json().begin_array();
    for (std::uint8_t x : {c.r, c.g, c.b}) o.json().value(static_cast<std::uint64_t>(x));
    o.json().end_array();
  }
  static bool finite(const Rgb&) { return true; }
};

// A file path, written as the text of the path; one that is not UTF-8 stops the save.
struct PathCodec {
  static Decoded<std::filesystem::path> read(JsonNode j) {
    auto s = core::read_string(j, "path string");
    if (!s) return err(std::move(s).error());
    return std::filesystem::path(std::move(*s));
  }
  static void write(Out& o, const std::filesystem::path& p) { o.path_text(p.native()); }
  static bool finite(const std::filesystem::path&) { return true; }
};

// linear, ease_in, ease_out, ease_in_out as bare names; {"bezier": {"points": [x1, y1, x2, y2]}}.
template <>
struct ValueCodec<Easing> {
  static Decoded<Easing> read(JsonNode j);
  static void write(Out& o, const Easing& e);
  static bool finite(const Easing& e);
};

template <class T>
struct RecordTable<Keyframe<T>> {
  static constexpr std::string_view name = "Keyframe";
  static std::span<const Field<Keyframe<T>>> fields() {
    static const Field<Keyframe<T>> rows[] = {
        req<&Keyframe<T>::tick>("t"),
        req<&Keyframe<T>::value>("v"),
        opt<&Keyframe<T>::easing>("e", Emit::UnlessDefault),
    };
    return rows;
  }
};

template <class T>
struct ValueCodec<Param<T>> {
  static Decoded<Param<T>> read(JsonNode j) {
    // Only an object can be the keyframed form and an object is never a constant, so trying the
    // form that fits the node's kind is the same as trying both in order.
    if (j.is_object()) {
      const auto kf = j.find("kf");
      if (!kf) return err(std::string(kParamMismatch));
      auto list = Codec<std::vector<Keyframe<T>>>::read(*kf);
      if (!list) return err(std::string(kParamMismatch));
      return Param<T>::keyframed(std::move(*list));
    }
    auto c = Codec<T>::read(j);
    if (!c) return err(std::string(kParamMismatch));
    return Param<T>::constant(std::move(*c));
  }
  static void write(Out& o, const Param<T>& p) {
    if (const T* c = p.constant_value()) {
      Codec<T>::write(o, *c);
      return;
    }
    o.json().begin_object();
    o.json().key("kf");
    Codec<std::vector<Keyframe<T>>>::write(o, *p.keyframes());
    o.json().end_object();
  }
  static bool finite(const Param<T>& p) {
    if (const T* c = p.constant_value()) return Codec<T>::finite(*c);
    return Codec<std::vector<Keyframe<T>>>::finite(*p.keyframes());
  }
};

}  // namespace velmora::models::persist
