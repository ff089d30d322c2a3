#pragma once
// The vocabulary of parameter edits: which animatable parameter (ClipParam, ShapeParam), what
// kind of value is given (ParamValue), and a complete set of transform values (TransformValues).
// These travel only in edit requests and results; no file stores them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "velmora/models/param.hpp"

namespace velmora::models {

// The parameters of a shape generator.
enum class ShapeParam : std::uint8_t { Width, Height, CornerRadius, InnerRatio, Fill, StrokeColor, StrokeWidth };
// "Width", "Height", "CornerRadius", "InnerRatio", "Fill", "StrokeColor", "StrokeWidth".
std::string_view shape_param_name(ShapeParam p) noexcept;

enum class ClipParamKind : std::uint8_t { Position, AnchorPoint, Scale, Rotation, Opacity, Speed, Volume, Effect, Shape };

// One animatable parameter of a clip. `effect` and `param` are meaningful for Effect (index into
// the clip's effects, index into that effect's parameter definitions); `shape` for Shape.
struct ClipParam {
  ClipParamKind kind = ClipParamKind::Position;
  std::uint32_t effect = 0;
  std::uint32_t param = 0;
  ShapeParam shape = ShapeParam::Width;

  static constexpr ClipParam of(ClipParamKind k) noexcept { return ClipParam{k, 0, 0, ShapeParam::Width}; }
  static constexpr ClipParam effect_param(std::uint32_t effect_index, std::uint32_t param_index) noexcept {
    return ClipParam{ClipParamKind::Effect, effect_index, param_index, ShapeParam::Width};
  }
  static constexpr ClipParam shape_param(ShapeParam p) noexcept { return ClipParam{ClipParamKind::Shape, 0, 0, p}; }

  // Same kind, and the payload of that kind.
  friend constexpr bool operator==(const ClipParam& a, const ClipParam& b) noexcept {
    if (a.kind != b.kind) return false;
    if (a.kind == ClipParamKind::Effect) return a.effect == b.effect && a.param == b.param;
    if (a.kind == ClipParamKind::Shape) return a.shape == b.shape;
    return true;
  }
};

// The variant's name as shown in messages: "Position", "AnchorPoint", ..., "Effect", "Shape".
std::string_view clip_param_kind_name(ClipParamKind k) noexcept;
// Diagnostic form: "Position", "Effect { effect: 1, param: 0 }", "Shape { param: Width }".
std::string clip_param_debug(const ClipParam& p);

// The value given to a parameter edit.
struct ParamValue {
  std::variant<float, Vec2, Rgba> value{0.0f};

  static ParamValue scalar(float v) noexcept { return ParamValue{v}; }
  static ParamValue vec2(float x, float y) noexcept { return ParamValue{Vec2{x, y}}; }
  static ParamValue color(Rgba c) noexcept { return ParamValue{c}; }

  const float* as_scalar() const noexcept { return std::get_if<float>(&value); }
  const Vec2* as_vec2() const noexcept { return std::get_if<Vec2>(&value); }
  const Rgba* as_color() const noexcept { return std::get_if<Rgba>(&value); }
  friend bool operator==(const ParamValue&, const ParamValue&) = default;
};

// An animatable clip property named the way the keyframe callbacks name it, with its value.
struct AnimatedParamValue {
  ClipParamKind param = ClipParamKind::Position;
  ParamValue value;
  friend bool operator==(const AnimatedParamValue&, const AnimatedParamValue&) = default;
};
// "position" and "anchor" take the pair (x, y); "scale", "rotation", "opacity" and "volume" take
// x. Names match exactly (case-sensitive); any other name gives none, for the caller to log.
std::optional<AnimatedParamValue> animated_param_from_name(std::string_view name, float x, float y) noexcept;

// A complete set of transform values, always all seven.
struct TransformValues {
  float position_x = 0.0f;
  float position_y = 0.0f;
  float anchor_x = 0.5f;
  float anchor_y = 0.5f;
  float scale = 1.0f;
  float rotation = 0.0f;
  float opacity = 1.0f;
  friend bool operator==(const TransformValues&, const TransformValues&) = default;
};

}  // namespace velmora::models
