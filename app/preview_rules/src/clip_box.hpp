#pragma once
// A clip's box on the canvas for one transform, and the lane filters of the searches. Shared by
// the hit tests, the drags and the frame; not part of the library's interface.

#include <string_view>

#include "velmora/preview/canvas_scene.hpp"
#include "velmora/preview/view.hpp"

namespace velmora::preview::detail {

inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;
inline constexpr float kEpsilon = 1.1920929e-7f;  // below this a length counts as zero

// The rotation by θ (given by its cosine and sine): (x cos θ − y sin θ, x sin θ + y cos θ).
struct Turn {
  float cos = 1.0f;
  float sin = 0.0f;

  static Turn degrees(float rotation) noexcept;
  Point apply(Point p) const noexcept { return {p.x * cos - p.y * sin, p.x * sin + p.y * cos}; }
  Point undo(Point p) const noexcept { return {p.x * cos + p.y * sin, -p.x * sin + p.y * cos}; }
};

struct Box {
  float width = 0.0f;
  float height = 0.0f;
  Point anchor;  // A, canvas pixels
  Point centre;  // C, canvas pixels
  Turn turn;
};

Box clip_box(const CanvasClip& clip, const models::TransformValues& t, const ViewMapping& m) noexcept;

// Which lanes a search walks: editable ones (no audio, enabled, unlocked) for finding, hitting
// and dragging; shown ones (no audio, enabled) for the frame and the sprite.
enum class Lanes { Editable, Shown };
bool lane_walked(const CanvasLane& lane, Lanes which) noexcept;

// The first clip with the id on a walked lane, visual or not; null for an empty id.
const CanvasClip* first_with_id(const CanvasScene& scene, std::string_view id, Lanes which) noexcept;


}  // namespace velmora::preview::detail
