// The selection frame and the gesture sprite's placement.

#include "velmora/preview/canvas_frame.hpp"

#include <algorithm>
#include <cmath>

#include "clip_box.hpp"

namespace velmora::preview {

namespace {

using detail::Box;

constexpr float kRotateHandleDistance = 26.0f;  // px out from the bottom edge

// The clip a frame or sprite is drawn for: active at the tick, on a shown lane, with a picture.
const CanvasClip* framed_clip(const CanvasScene& scene, std::string_view id, std::int32_t tick) noexcept {
  const CanvasClip* clip = detail::first_with_id(scene, id, detail::Lanes::Shown);
  return clip != nullptr && clip->visual && clip->active_at(tick) ? clip : nullptr;
}

// The evaluated transform with the live values standing in for the four a gesture changes.
models::TransformValues frame_values(const CanvasClip& clip, std::int32_t tick,
                                     const std::optional<models::TransformValues>& live) noexcept {
  models::TransformValues t = clip_transform_at(clip, tick);
  if (live) {
    t.anchor_x = live->anchor_x;
    t.anchor_y = live->anchor_y;
    t.position_x = live->position_x;
    t.position_y = live->position_y;
    t.rotation = live->rotation;
    t.scale = live->scale;
  }
  return t;
}

}  // namespace

SelectionFrame selection_frame(const CanvasScene& scene, std::string_view id, std::int32_t tick,
                               const ViewInputs& view, const std::optional<models::TransformValues>& live) {
  const CanvasClip* clip = framed_clip(scene, id, tick);
  const ViewMapping m = view_mapping(scene.canvas_width, scene.canvas_height, view);
  if (clip == nullptr || !m.usable()) return {};
  const Box b = detail::clip_box(*clip, frame_values(*clip, tick, live), m);
  const float hw = b.width / 2.0f;
  const float hh = b.height / 2.0f;
  const Point offsets[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  SelectionFrame f;
  for (std::size_t i = 0; i < 4; ++i) {
    const Point k = b.turn.apply(offsets[i]);
    f.corners[i] = m.to_screen({b.centre.x + k.x, b.centre.y + k.y});
  }
  f.anchor = m.to_screen(b.anchor);
  // Out from the middle of the bottom edge along its normal: below the box while it is upright.
  const Point bl = f.corners[3];
  const Point br = f.corners[2];
  const Point normal{-(br.y - bl.y), br.x - bl.x};
  const float n = std::max(std::sqrt(normal.x * normal.x + normal.y * normal.y), detail::kEpsilon);
  f.rotate_handle = {(br.x + bl.x) / 2.0f + normal.x / n * kRotateHandleDistance,
                     (br.y + bl.y) / 2.0f + normal.y / n * kRotateHandleDistance};
  f.valid = true;
  return f;
}

SpritePlacement sprite_placement(const CanvasScene& scene, std::string_view id, std::int32_t tick,
                                 const ViewInputs& view, const std::optional<models::TransformValues>& live) {
  const CanvasClip* clip = framed_clip(scene, id, tick);
  const ViewMapping m = view_mapping(scene.canvas_width, scene.canvas_height, view);
  if (clip == nullptr || !m.usable()) return {};
  const float z = std::isfinite(view.zoom) ? std::max(view.zoom, 0.01f) : 1.0f;
  const float dw = std::min(view.width, view.height * m.canvas_width / m.canvas_height);
  const float dh = dw * m.canvas_height / m.canvas_width;
  SpritePlacement p;
  p.width = dw * z;
  p.height = dh * z;
  const Point o2{view.pan_x + (view.width - p.width) / 2.0f, view.pan_y + (view.height - p.height) / 2.0f};

  const models::TransformValues t = live ? *live : clip_transform_at(*clip, tick);
  const Box at_rest = detail::clip_box(*clip, models::TransformValues{}, m);
  const Box now = detail::clip_box(*clip, t, m);
  const Point d = m.to_screen(at_rest.centre);
  const Point c = m.to_screen(now.centre);
  p.opacity = t.opacity;
  p.pivot = {d.x - o2.x, d.y - o2.y};
  p.rotation = t.rotation;
  p.scale = at_rest.width > detail::kEpsilon ? now.width / at_rest.width : 1.0f;
  p.origin = {o2.x + (c.x - d.x), o2.y + (c.y - d.y)};
  p.valid = true;
  return p;
}

}  // namespace velmora::preview
