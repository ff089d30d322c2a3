#pragma once
// Generated content: what a clip shows when it draws instead of playing a media file.
//
//   Generator ── Text { content, style }          (Text tracks)
//             ├─ SolidColor { rgba }              ┐
//             ├─ Shape { shape, rgba, width,      │ (Sticker tracks)
//             │          height, corner_radius,   │
//             │          stroke }                 │
//             ├─ Sticker { asset }                │
//             ├─ Lottie { path, width, height }   ┘
//             ├─ Effect / Filter / Adjustment     (their own track kinds)

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velmora/models/clip_param.hpp"
#include "velmora/models/param.hpp"
#include "velmora/models/text_style.hpp"

namespace velmora::models {

struct ShapePathPoint {
  Vec2 anchor{};
  Vec2 handle_in{};
  Vec2 handle_out{};
  friend bool operator==(const ShapePathPoint&, const ShapePathPoint&) = default;
};

struct ShapePath {
  std::vector<ShapePathPoint> points;
  bool closed = false;
  friend bool operator==(const ShapePath&, const ShapePath&) = default;
};

struct ShapeStroke {
  Param<Rgba> rgba;
  Param<float> width;
  friend bool operator==(const ShapeStroke&, const ShapeStroke&) = default;
};

enum class ShapeKind : std::uint8_t { Rectangle, Ellipse, Polygon, Star, Line, Arrow, Heart, Path };
// "Rectangle", "Ellipse", "Polygon", "Star", "Line", "Arrow", "Heart", "Path".
std::string_view shape_kind_name(ShapeKind k) noexcept;

class Shape {
 public:
  struct Rectangle {
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
  };
  struct Ellipse {
    friend bool operator==(const Ellipse&, const Ellipse&) = default;
  };
  struct Polygon {
    std::uint32_t sides = 0;
    friend bool operator==(const Polygon&, const Polygon&) = default;
  };
  struct Star {
    std::uint32_t points = 0;
    Param<float> inner_ratio = Param<float>::constant(0.5f);
    friend bool operator==(const Star&, const Star&) = default;
  };
  struct Line {
    friend bool operator==(const Line&, const Line&) = default;
  };
  struct Arrow {
    friend bool operator==(const Arrow&, const Arrow&) = default;
  };
  struct Heart {
    friend bool operator==(const Heart&, const Heart&) = default;
  };
  struct Path {
    ShapePath path;
    friend bool operator==(const Path&, const Path&) = default;
  };
  // Alternatives in the order of ShapeKind.
  using Variant = std::variant<Rectangle, Ellipse, Polygon, Star, Line, Arrow, Heart, Path>;

  Shape() = default;
  template <class V>
    requires std::is_constructible_v<Variant, V&&>
  Shape(V&& v) : v_(std::forward<V>(v)) {}  // NOLINT(google-explicit-constructor)

  ShapeKind kind() const noexcept { return static_cast<ShapeKind>(v_.index()); }
  template <class V>
  const V* as() const noexcept {
    return std::get_if<V>(&v_);
  }
  template <class V>
  V* as() noexcept {
    return std::get_if<V>(&v_);
  }
  Variant& variant() noexcept { return v_; }
  const Variant& variant() const noexcept { return v_; }
  friend bool operator==(const Shape&, const Shape&) = default;

 private:
  Variant v_{};
};

enum class GeneratorKind : std::uint8_t { Text, SolidColor, Shape, Sticker, Lottie, Effect, Filter, Adjustment };
// "Text", "SolidColor", "Shape", "Sticker", "Lottie", "Effect", "Filter", "Adjustment".
std::string_view generator_kind_name(GeneratorKind k) noexcept;

class Generator {
 public:
  struct Text {
    std::string content;
    TextStyle style;
    friend bool operator==(const Text&, const Text&) = default;
  };
  struct SolidColor {
    Rgba rgba{};
    friend bool operator==(const SolidColor&, const SolidColor&) = default;
  };
  struct Shape {
    ::velmora::models::Shape shape;
    Param<Rgba> rgba = Param<Rgba>::constant(Rgba{255, 255, 255, 255});  // the fill
    Param<float> width = Param<float>::constant(960.0f);                  // reference pixels
    Param<float> height = Param<float>::constant(540.0f);
    Param<float> corner_radius = Param<float>::constant(0.0f);
    std::optional<ShapeStroke> stroke;
    friend bool operator==(const Shape&, const Shape&) = default;
  };
  struct Sticker {
    std::string asset;  // a sticker catalogue id, or empty
    friend bool operator==(const Sticker&, const Sticker&) = default;
  };
  struct Lottie {
    std::string path;
    std::uint32_t width = 0;  // intrinsic size in pixels
    std::uint32_t height = 0;
    friend bool operator==(const Lottie&, const Lottie&) = default;
  };
  struct Effect {
    friend bool operator==(const Effect&, const Effect&) = default;
  };
  struct Filter {
    friend bool operator==(const Filter&, const Filter&) = default;
  };
  struct Adjustment {
    friend bool operator==(const Adjustment&, const Adjustment&) = default;
  };
  // Alternatives in the order of GeneratorKind.
  using Variant = std::variant<Text, SolidColor, Shape, Sticker, Lottie, Effect, Filter, Adjustment>;

  Generator() = default;
  template <class V>
    requires std::is_constructible_v<Variant, V&&>
  Generator(V&& v) : v_(std::forward<V>(v)) {}  // NOLINT(google-explicit-constructor)

  GeneratorKind kind() const noexcept { return static_cast<GeneratorKind>(v_.index()); }
  template <class V>
  const V* as() const noexcept {
    return std::get_if<V>(&v_);
  }
  template <class V>
  V* as() noexcept {
    return std::get_if<V>(&v_);
  }
  Variant& variant() noexcept { return v_; }
  const Variant& variant() const noexcept { return v_; }
  friend bool operator==(const Generator&, const Generator&) = default;

 private:
  Variant v_{};
};

// Limits of generated content, in reference pixels.
inline constexpr float kShapeMaxSize = 8192.0f;
inline constexpr float kShapeMaxCornerRadius = 8192.0f;
inline constexpr float kShapeMaxStrokeWidth = 512.0f;
inline constexpr float kShapePathMaxCoordinate = 8192.0f;
inline constexpr std::uint32_t kShapeMinSides = 3;
inline constexpr std::uint32_t kShapeMaxSides = 20;

// The check every new or replaced generator passes (shape limits, keyframe lists, Lottie path
// and size, sticker id).
ModelResult<void> generator_validate(const Generator& generator);
// At least 2 points; every coordinate finite with |v| <= 8192.
ModelResult<void> shape_path_validate(const ShapePath& path);

// Set, key and unkey one parameter of a Shape generator (any other generator is refused).
ModelResult<void> shape_set_param_constant(Generator& generator, ShapeParam param, const ParamValue& value);
ModelResult<void> shape_set_param_keyframe(Generator& generator, ShapeParam param, std::int64_t tick,
                                           const ParamValue& value, const Easing& easing);
ModelResult<void> shape_remove_param_keyframe(Generator& generator, ShapeParam param, std::int64_t tick);
// Adds delta to every keyframe tick of a shape's params (fill, width, height, corner radius, star
// inner ratio, stroke colour and width); the first overflow stops with TimeOverflow.
ModelResult<void> shape_shift_keyframes(Generator& generator, std::int64_t delta);

}  // namespace velmora::models
