// Hit tests and the gesture steps of the canvas transform tools.

#include "velmora/preview/transform_drag.hpp"

#include <cmath>
#include <optional>

#include "clip_box.hpp"

namespace velmora::preview {

namespace {

using detail::Box;
using detail::Lanes;

float length(Point p) noexcept { return std::sqrt(p.x * p.x + p.y * p.y); }
Point minus(Point a, Point b) noexcept { return {a.x - b.x, a.y - b.y}; }

// The box-local point of `p` (canvas pixels) lies inside the box.
bool box_holds(const Box& b, Point p) noexcept {
  const Point l = b.turn.undo(minus(p, b.centre));
  return std::fabs(l.x) <= b.width / 2.0f && std::fabs(l.y) <= b.height / 2.0f;
}

// The clip under a gesture: found, evaluated at the tick and placed; its anchor on screen.
struct Grip {
  models::TransformValues t;
  ViewMapping m;
  Box box;
  Point anchor_on_screen;
};

std::optional<Grip> grip(const CanvasScene& scene, std::string_view id, std::int32_t tick, const ViewInputs& view) {
  const CanvasClip* clip = find_visual_clip(scene, id);
  if (clip == nullptr) return std::nullopt;
  const ViewMapping m = view_mapping(scene.canvas_width, scene.canvas_height, view);
  if (!m.usable()) return std::nullopt;
  const models::TransformValues t = clip_transform_at(*clip, tick);
  const Box box = detail::clip_box(*clip, t, m);
  return Grip{t, m, box, m.to_screen(box.anchor)};
}

// The clip's own values as a valid result with nothing changed.
TransformDrag unchanged(const models::TransformValues& t) noexcept {
  TransformDrag r;
  r.anchor_x = t.anchor_x;
  r.anchor_y = t.anchor_y;
  r.opacity = t.opacity;
  r.position_x = t.position_x;
  r.position_y = t.position_y;
  r.rotation = t.rotation;
  r.scale = t.scale;
  r.valid = true;
  return r;
}

float round_half_away(float v) noexcept { return std::round(v); }

}  // namespace

float wrap_degrees(float degrees) noexcept {
  const float wrapped = degrees - 360.0f * round_half_away(degrees / 360.0f);
  return wrapped == -180.0f ? 180.0f : wrapped;
}

const CanvasClip* find_visual_clip(const CanvasScene& scene, std::string_view id) noexcept {
  const CanvasClip* clip = detail::first_with_id(scene, id, Lanes::Editable);
  return clip != nullptr && clip->visual ? clip : nullptr;
}

std::string hit_clip(const CanvasScene& scene, std::int32_t tick, Point point, const ViewInputs& view) {
  const ViewMapping m = view_mapping(scene.canvas_width, scene.canvas_height, view);
  if (!m.usable()) return {};
  const Point q = m.to_canvas(point);
  if (!(q.x >= 0.0f && q.x <= m.canvas_width && q.y >= 0.0f && q.y <= m.canvas_height)) return {};
  for (const CanvasLane& lane : scene.lanes) {
    if (!detail::lane_walked(lane, Lanes::Editable)) continue;
    for (const CanvasClip& clip : lane.clips) {
      if (!clip.active_at(tick) || !clip.visual) continue;
      if (box_holds(detail::clip_box(clip, clip_transform_at(clip, tick), m), q)) return clip.id;
    }
  }
  return {};
}

bool clip_contains_point(const CanvasScene& scene, std::string_view id, std::int32_t tick, Point point,
                         const ViewInputs& view) {
  const CanvasClip* clip = detail::first_with_id(scene, id, Lanes::Editable);
  if (clip == nullptr || !clip->visual || !clip->active_at(tick)) return false;
  const ViewMapping m = view_mapping(scene.canvas_width, scene.canvas_height, view);
  if (!m.usable()) return false;
  return box_holds(detail::clip_box(*clip, clip_transform_at(*clip, tick), m), m.to_canvas(point));
}

TransformDrag drag_move(const CanvasScene& scene, std::string_view id, std::int32_t tick, DragPoints drag,
                        const ViewInputs& view, float snap_px) {
  const std::optional<Grip> g = grip(scene, id, tick, view);
  if (!g) return {};
  const float s = g->m.scale;
  const float cw = g->m.canvas_width;
  const float ch = g->m.canvas_height;
  TransformDrag r = unchanged(g->t);
  Point a{g->box.anchor.x + (drag.current.x - drag.start.x) / s, g->box.anchor.y + (drag.current.y - drag.start.y) / s};
  if (std::fabs(a.x - cw / 2.0f) <= snap_px / s) {
    a.x = cw / 2.0f;
    r.snapped_vertical = true;
  }
  if (std::fabs(a.y - ch / 2.0f) <= snap_px / s) {
    a.y = ch / 2.0f;
    r.snapped_horizontal = true;
  }
  // An anchor that did not move keeps the position exactly: recomputing it from the anchor could
  // differ in the last bit and record an edit for a press without a move.
  if (a.x != g->box.anchor.x) r.position_x = (a.x - cw / 2.0f) / cw;
  if (a.y != g->box.anchor.y) r.position_y = (a.y - ch / 2.0f) / ch;
  r.guide_x = g->m.origin.x + cw * s / 2.0f;
  r.guide_y = g->m.origin.y + ch * s / 2.0f;
  r.changed = r.position_x != g->t.position_x || r.position_y != g->t.position_y;
  return r;
}

TransformDrag drag_scale(const CanvasScene& scene, std::string_view id, std::int32_t tick, DragPoints drag,
                         const ViewInputs& view) {
  const std::optional<Grip> g = grip(scene, id, tick, view);
  if (!g) return {};
  const float d0 = length(minus(drag.start, g->anchor_on_screen));
  const float d1 = length(minus(drag.current, g->anchor_on_screen));
  // A press on the anchor itself has no distance to scale by.
  if (d0 <= detail::kEpsilon) return {};
  TransformDrag r = unchanged(g->t);
  r.scale = std::max(g->t.scale * d1 / d0, 0.05f);
  r.changed = r.scale != g->t.scale;
  return r;
}

TransformDrag drag_rotate(const CanvasScene& scene, std::string_view id, std::int32_t tick, DragPoints drag,
                          const ViewInputs& view, float snap_degrees) {
  const std::optional<Grip> g = grip(scene, id, tick, view);
  if (!g) return {};
  const Point from = minus(drag.start, g->anchor_on_screen);
  const Point to = minus(drag.current, g->anchor_on_screen);
  const float a0 = std::atan2(from.y, from.x) * detail::kRadiansToDegrees;
  const float a1 = std::atan2(to.y, to.x) * detail::kRadiansToDegrees;
  const float turned = wrap_degrees(g->t.rotation + (a1 - a0));
  const float right_angle = wrap_degrees(90.0f * round_half_away(turned / 90.0f));
  TransformDrag r = unchanged(g->t);
  r.rotation = std::fabs(wrap_degrees(turned - right_angle)) <= snap_degrees ? right_angle : turned;
  r.changed = r.rotation != g->t.rotation;
  return r;
}

TransformDrag drag_anchor(const CanvasScene& scene, std::string_view id, std::int32_t tick, Point current,
                          const ViewInputs& view) {
  const std::optional<Grip> g = grip(scene, id, tick, view);
  if (!g || !(g->box.width > 0.0f) || !(g->box.height > 0.0f)) return {};
  const float cw = g->m.canvas_width;
  const float ch = g->m.canvas_height;
  const Point q = g->m.to_canvas(current);
  const Point l = g->box.turn.undo(minus(g->box.centre, q));
  TransformDrag r = unchanged(g->t);
  r.position_x = (q.x - cw / 2.0f) / cw;
  r.position_y = (q.y - ch / 2.0f) / ch;
  r.anchor_x = 0.5f - l.x / g->box.width;
  r.anchor_y = 0.5f - l.y / g->box.height;
  r.changed = r.anchor_x != g->t.anchor_x || r.anchor_y != g->t.anchor_y || r.position_x != g->t.position_x ||
              r.position_y != g->t.position_y;
  return r;
}

TransformDrag nudge_clip(const CanvasScene& scene, std::string_view id, std::int32_t tick, float dx, float dy) {
  const CanvasClip* clip = find_visual_clip(scene, id);
  if (clip == nullptr) return {};
  const ViewMapping m = view_mapping(scene.canvas_width, scene.canvas_height, ViewInputs{});
  TransformDrag r = unchanged(clip_transform_at(*clip, tick));
  r.position_x += dx / m.canvas_width;
  r.position_y += dy / m.canvas_height;
  r.changed = dx != 0.0f || dy != 0.0f;
  return r;
}

}  // namespace velmora::preview
