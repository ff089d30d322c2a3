#pragma once
// What one frame asks the compositor to draw: the canvas, and a pass list of layers, canvas-wide
// grades and transitions, bottom first. Geometry is in canvas pixels, origin top-left, y down.
// Pass lists borrow their pixels (frames, bitmaps, LUT tables) for the duration of one render.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velmora/compositor/cube_lut.hpp"
#include "velmora/core/image.hpp"

namespace velmora::media {
struct DecodedFrame;
}

namespace velmora::compositor {

using Rgba8 = std::array<std::uint8_t, 4>;

// The six-channel colour grade; all zeros is no grade.
struct ClipGrade {
  float brightness = 0.0f;
  float contrast = 0.0f;
  float saturation = 0.0f;
  float exposure = 0.0f;
  float temperature = 0.0f;
  float tint = 0.0f;
  bool is_zero() const noexcept {
    return brightness == 0.0f && contrast == 0.0f && saturation == 0.0f && exposure == 0.0f &&
           temperature == 0.0f && tint == 0.0f;
  }
  friend bool operator==(const ClipGrade&, const ClipGrade&) = default;
};

// Mask kinds: 0 linear, 1 mirror, 2 circle, 3 rectangle, 4 heart, 5 star.
struct LayerMask {
  std::uint32_t kind = 0;
  float feather = 0.0f;
  std::uint32_t invert = 0;
};

struct CompositorChromaKey {
  std::array<float, 3> key{0.0f, 1.0f, 0.0f};  // 0..1
  float strength = 0.0f;
  float shadow = 0.0f;
};

struct EffectRef {
  std::string id;
  std::vector<float> values;
};

struct LutRef {
  std::string path;  // the texture cache key
  const CubeLut* table = nullptr;
  float intensity = 1.0f;
};

// GPU shape parameters. Kinds: 0 rounded rectangle (corner_radius), 1 ellipse, 2 star or
// polygon (points, inner_fraction, corner_radius), 3 line, 4 arrow, 5 heart.
struct SdfParams {
  std::uint32_t kind = 0;
  std::uint32_t points = 0;
  float inner_fraction = 0.0f;
  float corner_radius = 0.0f;

  // A regular polygon as a star whose inner vertices lie on the edge midpoints; fewer than 3
  // sides draw a triangle.
  static SdfParams polygon(std::uint32_t sides, float corner_radius) noexcept;
};

struct ShapeStrokeStyle {
  Rgba8 rgba{0, 0, 0, 0};
  float width = 0.0f;
};

struct SdfShape {
  std::optional<ShapeStrokeStyle> stroke;
  SdfParams params;
  std::array<float, 2> half_extents{0.0f, 0.0f};
  Rgba8 fill{0, 0, 0, 0};
};

struct FrameContent {
  const media::DecodedFrame* frame = nullptr;
};
struct BitmapContent {
  const core::RgbaImage* image = nullptr;  // straight alpha
};
struct SolidContent {
  Rgba8 rgba{0, 0, 0, 255};  // straight alpha
};

using LayerContent = std::variant<FrameContent, BitmapContent, SolidContent, SdfShape>;

struct CompositorLayer {
  LayerContent content = SolidContent{};
  std::array<float, 2> centre{0.0f, 0.0f};
  std::array<float, 2> size{0.0f, 0.0f};
  float rotation = 0.0f;  // radians, clockwise on screen
  float opacity = 1.0f;
  std::array<float, 4> uv_rect{0.0f, 0.0f, 1.0f, 1.0f};  // left u, top v, right u, bottom v
  std::optional<LayerMask> mask;
  std::optional<CompositorChromaKey> chroma_key;
  std::optional<ClipGrade> grade;
  std::vector<EffectRef> effects;
  std::optional<LutRef> lut;
};

struct LayerPass {
  CompositorLayer layer;
};
// Applies to everything composited before it.
struct CanvasGradePass {
  std::optional<ClipGrade> grade;
  std::vector<EffectRef> effects;
  std::optional<LutRef> lut;
};
struct TransitionPass {
  CompositorLayer from;
  CompositorLayer to;
  std::string id;  // "wipe_left" wipes; every other id crossfades
  float progress = 0.0f;
};

using CompositorPass = std::variant<LayerPass, CanvasGradePass, TransitionPass>;

struct FrameCanvas {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Rgba8 background{0, 0, 0, 255};  // straight alpha
};

}  // namespace velmora::compositor
