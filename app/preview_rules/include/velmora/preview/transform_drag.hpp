#pragma once
// The on-canvas transform tools: finding the clip under the pointer and turning a pointer drag
// into a new position, scale, rotation or anchor of one clip. Pure functions of the scene, the
// clip id, the playhead tick, the points and the view; they never fail, an unusable input gives
// the empty or invalid result.
//
// A clip's box on the canvas, for its transform (position as fractions of the canvas from its
// centre, anchor as fractions of the box, rotation in degrees clockwise, uniform scale s):
//
//   size (w, h)  media with a size: the media fitted inside the canvas, × s; a generated clip
//                with a natural size: that size × s, or the canvas × s once it is cropped;
//                anything else: the canvas × s
//   anchor A     canvas centre + (position x × CW, position y × CH)
//   centre C     A + R(θ)((0.5 − anchor x) × w, (0.5 − anchor y) × h)
//
// Clips are searched lane by lane from the top and, within a lane, by start. Finding, hitting and
// dragging skip audio, disabled and locked lanes; the selection frame and the gesture sprite
// (canvas_frame.hpp) skip only audio and disabled lanes, so a clip on a locked lane still shows
// its frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "velmora/preview/canvas_scene.hpp"
#include "velmora/preview/view.hpp"

namespace velmora::preview {

// The outcome of one gesture step. The seven transform values are the clip's evaluated
// transform with the step's own values changed; the guide point is where the snap guides are
// drawn. An invalid result has every field zero.
struct TransformDrag {
  float anchor_x = 0.0f;
  float anchor_y = 0.0f;
  float guide_x = 0.0f;
  float guide_y = 0.0f;
  float opacity = 0.0f;
  float position_x = 0.0f;
  float position_y = 0.0f;
  float rotation = 0.0f;
  float scale = 0.0f;
  bool changed = false;             // a value differs from the clip's own
  bool snapped_horizontal = false;  // the anchor sits on the canvas's horizontal centre line
  bool snapped_vertical = false;    // ... on its vertical centre line
  bool valid = false;

  models::TransformValues values() const noexcept {
    return {position_x, position_y, anchor_x, anchor_y, scale, rotation, opacity};
  }
  friend bool operator==(const TransformDrag&, const TransformDrag&) = default;
};

// Where a gesture starts and where the pointer is now, in viewport pixels.
struct DragPoints {
  Point start;
  Point current;
};

// The clip with this id on a lane that can be edited, when it shows a picture; null otherwise.
const CanvasClip* find_visual_clip(const CanvasScene& scene, std::string_view id) noexcept;

// The top-most clip active at the tick whose box holds the point; "" when none, and always ""
// for a point outside the canvas.
std::string hit_clip(const CanvasScene& scene, std::int32_t tick, Point point, const ViewInputs& view);
// The same test for one clip, without the canvas edge check.
bool clip_contains_point(const CanvasScene& scene, std::string_view id, std::int32_t tick, Point point,
                         const ViewInputs& view);

// Move: the anchor follows the pointer; within `snap_px` viewport pixels of the canvas's centre
// lines it snaps onto them.
TransformDrag drag_move(const CanvasScene& scene, std::string_view id, std::int32_t tick, DragPoints drag,
                        const ViewInputs& view, float snap_px);
// Corner scale: the scale grows with the pointer's distance from the anchor (at least 0.05); the
// model's scale is uniform, so the box keeps its aspect whichever way the corner is pulled.
TransformDrag drag_scale(const CanvasScene& scene, std::string_view id, std::int32_t tick, DragPoints drag,
                         const ViewInputs& view);
// Rotate: by the angle the pointer turns about the anchor, wrapped into (−180, 180]; within
// `snap_degrees` of a multiple of 90 it snaps onto it.
TransformDrag drag_rotate(const CanvasScene& scene, std::string_view id, std::int32_t tick, DragPoints drag,
                          const ViewInputs& view, float snap_degrees);
// Anchor: the anchor moves to the pointer and the position follows it, so the box stays put.
TransformDrag drag_anchor(const CanvasScene& scene, std::string_view id, std::int32_t tick, Point current,
                          const ViewInputs& view);
// The arrow keys: the position moved by (dx, dy) canvas pixels.
TransformDrag nudge_clip(const CanvasScene& scene, std::string_view id, std::int32_t tick, float dx, float dy);

// An angle in degrees wrapped into (−180, 180].
float wrap_degrees(float degrees) noexcept;

}  // namespace velmora::preview
