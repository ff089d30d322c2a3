#pragma once
// Small scenes for the canvas geometry tables: a 1920 × 1080 canvas shown in a 960 × 540
// viewport, so the view scale is 0.5 and the canvas's origin is the viewport's corner; a canvas
// point (x, y) shows at (x ÷ 2, y ÷ 2).

#include <string>
#include <utility>
#include <vector>

#include "velmora/preview/canvas_scene.hpp"
#include "velmora/preview/view.hpp"

namespace velmora::preview::testing {

inline ViewInputs half_view(float zoom = 1.0f, float pan_x = 0.0f, float pan_y = 0.0f) {
  return ViewInputs{960.0f, 540.0f, zoom, pan_x, pan_y};
}

inline models::TransformValues placed(float px, float py, float scale = 1.0f, float rotation = 0.0f,
                                      float ax = 0.5f, float ay = 0.5f) {
  return models::TransformValues{px, py, ax, ay, scale, rotation, 1.0f};
}

// A media clip of `w` × `h` pixels active at ticks [start, start + length).
inline CanvasClip media(std::string id, std::int32_t w, std::int32_t h, models::TransformValues t = {},
                        std::int32_t start = 0, std::int32_t length = 100) {
  CanvasClip c;
  c.id = std::move(id);
  c.start = start;
  c.length = length;
  c.visual = true;
  c.has_source = true;
  c.media_width = w;
  c.media_height = h;
  models::animated_transform_set_constants(c.transform, t);
  return c;
}

// Generated content without media: a picture (a shape) when `visual`, else an effect.
inline CanvasClip generated(std::string id, std::int32_t w, std::int32_t h, bool visual = true,
                            models::TransformValues t = {}) {
  CanvasClip c = media(std::move(id), w, h, t);
  c.has_source = false;
  c.visual = visual;
  return c;
}

inline CanvasLane lane(std::vector<CanvasClip> clips, std::string id = "1") {
  CanvasLane l;
  l.id = std::move(id);
  l.clips = std::move(clips);
  return l;
}

inline CanvasScene scene(std::vector<CanvasLane> lanes, float w = 1920.0f, float h = 1080.0f) {
  return CanvasScene{w, h, std::move(lanes)};
}

}  // namespace velmora::preview::testing
