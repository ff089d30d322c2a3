#pragma once
// Animatable values: a Param is one constant value or a list of keyframes; between two keyframes
// the value follows the easing curve chosen on the left keyframe.
//
//   value
//     |        k1 ______ k2
//     |     _-"          "-_
//     |  _-"   (k0.easing)   "-_ (k1.easing)
//     k0                        k3          held flat before k0 and after the last keyframe
//     +---------------------------------- tick
//
// Three value kinds: float (scalar), Vec2 (two floats), Rgba (four bytes). Keyframe ticks are
// clip-local ticks for clip parameters and per-mille positions 0..=1000 for speed curves.
// A keyframe list is valid when it is non-empty and strictly increasing by tick
// (param_validate_keyframes); evaluation never fails, even on an invalid list read from a file.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "velmora/models/error.hpp"

namespace velmora::models {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class EasingKind : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut, Bezier };

// The curve mapping a fraction 0..1 of a segment to an eased fraction. `points` (x1, y1, x2, y2)
// are the control points of a Bezier from (0, 0) to (1, 1) and are meaningful only for Bezier.
//   Linear t; EaseIn t*t; EaseOut t*(2-t); EaseInOut t*t*(3-2t)
struct Easing {
  EasingKind kind = EasingKind::Linear;
  std::array<float, 4> points{};

  static constexpr Easing linear() noexcept { return {}; }
  static constexpr Easing ease_in() noexcept { return {EasingKind::EaseIn, {}}; }
  static constexpr Easing ease_out() noexcept { return {EasingKind::EaseOut, {}}; }
  static constexpr Easing ease_in_out() noexcept { return {EasingKind::EaseInOut, {}}; }
  static constexpr Easing bezier(float x1, float y1, float x2, float y2) noexcept {
    return {EasingKind::Bezier, {x1, y1, x2, y2}};
  }

  // Equal kinds; for Bezier also equal points.
  friend constexpr bool operator==(const Easing& a, const Easing& b) noexcept {
    return a.kind == b.kind && (a.kind != EasingKind::Bezier || a.points == b.points);
  }
};

template <class T>
struct Keyframe {
  std::int64_t tick = 0;
  T value{};
  Easing easing{};  // the curve of the segment starting here; unused on the last keyframe
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

template <class T>
class Param {
 public:
  struct Constant {
    T value{};
    friend bool operator==(const Constant&, const Constant&) = default;
  };
  struct Keyframed {
    std::vector<Keyframe<T>> keyframes;
    friend bool operator==(const Keyframed&, const Keyframed&) = default;
  };

  Param() = default;
  static Param constant(T value) { return Param(Constant{value}); }
  static Param keyframed(std::vector<Keyframe<T>> keyframes) { return Param(Keyframed{std::move(keyframes)}); }

  bool is_constant() const noexcept { return v_.index() == 0; }
  bool is_keyframed() const noexcept { return v_.index() == 1; }
  // The constant's value, or nullptr when keyframed.
  const T* constant_value() const noexcept {
    const auto* c = std::get_if<Constant>(&v_);
    return c ? &c->value : nullptr;
  }
  // The keyframe list, or nullptr when constant.
  const std::vector<Keyframe<T>>* keyframes() const noexcept {
    const auto* k = std::get_if<Keyframed>(&v_);
    return k ? &k->keyframes : nullptr;
  }
  std::vector<Keyframe<T>>* keyframes() noexcept {
    auto* k = std::get_if<Keyframed>(&v_);
    return k ? &k->keyframes : nullptr;
  }
  // The keyframes, or an empty list when constant.
  std::span<const Keyframe<T>> keyframe_list() const noexcept {
    const auto* k = std::get_if<Keyframed>(&v_);
    return k ? std::span<const Keyframe<T>>(k->keyframes) : std::span<const Keyframe<T>>();
  }
  // True when this is the constant variant holding exactly `value` (float ==).
  bool is_constant_of(const T& value) const noexcept {
    const T* c = constant_value();
    return c != nullptr && *c == value;
  }

  std::variant<Constant, Keyframed>& variant() noexcept { return v_; }
  const std::variant<Constant, Keyframed>& variant() const noexcept { return v_; }

  friend bool operator==(const Param&, const Param&) = default;

 private:
  explicit Param(Constant c) : v_(std::move(c)) {}
  explicit Param(Keyframed k) : v_(std::move(k)) {}
  std::variant<Constant, Keyframed> v_{};
};

// --- easing mathematics (32-bit floats throughout) ---

// The eased fraction. Named curves apply their formula unclamped; Bezier gives 0 for t <= 0,
// 1 for t >= 1, else y(bezier_solve_x(t)).
float easing_apply(const Easing& easing, float t) noexcept;

// The curve parameter s in 0..=1 with x(s) = t for the Bezier x-polynomial with control x1, x2:
// up to 8 Newton steps from s = t, then up to 32 bisection halvings.
float bezier_solve_x(float t, float x1, float x2) noexcept;

// Integral of the easing curve from 0 to a (a clamped to 0..=1); Bezier by composite Simpson with
// 32 intervals.
float easing_integral(const Easing& easing, float a) noexcept;

// Named easings pass; Bezier needs four finite points and x1, x2 within 0..=1.
ModelResult<void> easing_validate(const Easing& easing);

// The easing that, stretched over the piece [from, to] of a segment, reproduces the curve there
// after renormalising both axes to 0..1.
ModelResult<Easing> easing_subsegment(const Easing& easing, float from, float to);

// Per channel a + (b - a) * t in floats, rounded half away from zero, clamped to 0..=255.
Rgba lerp_rgba(Rgba a, Rgba b, float t) noexcept;

// --- evaluation and editing (one implementation for float, Vec2 and Rgba) ---

// The value at a (fractional) tick: constant; first value at or before the first keyframe; last
// value at or after the last; else the eased interpolation of the segment found by binary search.
// Allocates nothing. An empty keyframe list (only possible from a file) gives T{} — the value
// kind's zero — rather than touching an element that is not there.
template <class T>
T param_value_at(const Param<T>& param, double time) noexcept;

// The Param becomes a constant; any keyframes are dropped.
template <class T>
void param_set_constant(Param<T>& param, T value);

// A constant becomes a list holding just this keyframe; otherwise a keyframe at the same tick is
// replaced (value and easing), else the keyframe is inserted at its sorted place.
template <class T>
void param_upsert_keyframe(Param<T>& param, std::int64_t tick, T value, Easing easing);

// The scalar upsert used by the keyframe edits; the same implementation as param_upsert_keyframe.
void keyframes_upsert_f32(Param<float>& param, std::int64_t tick, Easing easing, float value);

// Removes the keyframe at exactly `tick`; returns false (and changes nothing) when there is none.
// Removing the only keyframe turns the Param into a constant of that keyframe's value.
template <class T>
bool param_remove_keyframe(Param<T>& param, std::int64_t tick);

// Adds delta to every keyframe tick with overflow checks; on overflow TimeOverflow and the Param
// is unchanged.
template <class T>
ModelResult<void> param_shift_keyframes(Param<T>& param, std::int64_t delta);

// Constant: valid. Keyframed: non-empty, ticks strictly increasing, every easing valid.
template <class T>
ModelResult<void> param_validate_keyframes(const Param<T>& param);

// All of the above are instantiated in the library for float, Vec2 and Rgba.

}  // namespace velmora::models
