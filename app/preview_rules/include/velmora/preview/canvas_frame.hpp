#pragma once
// What the preview draws over a selected clip: its transform frame (the outline's corners, the
// anchor marker and the rotate handle) and, during a gesture, where the clip's pre-rendered image
// goes. Both follow a live transform while a gesture runs. All points are viewport pixels.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "velmora/preview/canvas_scene.hpp"
#include "velmora/preview/view.hpp"

namespace velmora::preview {

struct SelectionFrame {
  Point anchor;
  Point rotate_handle;  // 26 px out from the middle of the bottom edge, along its outward normal
  std::array<Point, 4> corners{};  // top-left, top-right, bottom-right, bottom-left of the box
  bool valid = false;
  friend bool operator==(const SelectionFrame&, const SelectionFrame&) = default;
};

// The gesture sprite is the clip rendered alone at the default transform over the whole canvas.
// It is drawn in a box of the displayed canvas's size at `origin`, scaled by `scale` and rotated
// by `rotation` about `pivot` (box coordinates), at `opacity`.
struct SpritePlacement {
  float width = 0.0f;
  float height = 0.0f;
  float opacity = 0.0f;
  Point pivot;
  float rotation = 0.0f;
  float scale = 0.0f;
  Point origin;
  bool valid = false;
  friend bool operator==(const SpritePlacement&, const SpritePlacement&) = default;
};

// The frame of the clip when it is active at the tick, on a shown lane and shows a picture; the
// live transform, when given, stands in for the clip's own anchor, position, rotation and scale.
SelectionFrame selection_frame(const CanvasScene& scene, std::string_view id, std::int32_t tick,
                               const ViewInputs& view, const std::optional<models::TransformValues>& live);
SpritePlacement sprite_placement(const CanvasScene& scene, std::string_view id, std::int32_t tick,
                                 const ViewInputs& view, const std::optional<models::TransformValues>& live);

}  // namespace velmora::preview
