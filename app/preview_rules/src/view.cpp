#include "velmora/preview/view.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::preview {

namespace {

// A canvas side in whole pixels, halves away from zero, at least 1 (not-a-number too).
float whole_side(float v) noexcept { return v >= 1.0f ? std::round(v) : 1.0f; }

// Step 1 of the pan and zoom callbacks: the fitted scale, 1 while any side is missing.
float fit_of(const PanZoomFrame& f) noexcept {
  if (f.canvas_width > 0.0f && f.canvas_height > 0.0f && f.view_width > 0.0f && f.view_height > 0.0f) {
    return std::min(f.view_width / f.canvas_width, f.view_height / f.canvas_height);
  }
  return 1.0f;
}

float clamp_zoom(float z) noexcept { return std::isfinite(z) ? std::clamp(z, 0.1f, 8.0f) : 1.0f; }

// A pan within [−m, m], m being half of what the zoomed canvas overhangs the viewport.
float clamp_axis(float pan, float canvas, float fit, float zoom, float view) noexcept {
  const float m = std::max((canvas * fit * zoom - view) * 0.5f, 0.0f);
  if (std::isnan(pan)) return 0.0f;
  return std::clamp(pan, -m, m);
}

PanZoom limited(const PanZoomFrame& f, float zoom, float pan_x, float pan_y) noexcept {
  const float fit = fit_of(f);
  return {clamp_axis(pan_x, f.canvas_width, fit, zoom, f.view_width),
          clamp_axis(pan_y, f.canvas_height, fit, zoom, f.view_height), zoom};
}

}  // namespace

ViewMapping view_mapping(float canvas_width, float canvas_height, const ViewInputs& view) noexcept {
  ViewMapping m;
  m.canvas_width = whole_side(canvas_width);
  m.canvas_height = whole_side(canvas_height);
  const float fit = view.width > 0.0f && view.height > 0.0f
                        ? std::min(view.width / m.canvas_width, view.height / m.canvas_height)
                        : 1.0f;
  const float z = std::isfinite(view.zoom) ? std::max(view.zoom, 0.01f) : 1.0f;
  m.scale = z * fit;
  m.origin = {view.pan_x + (view.width - m.canvas_width * m.scale) / 2.0f,
              view.pan_y + (view.height - m.canvas_height * m.scale) / 2.0f};
  return m;
}

PanZoom clamp_pan(const PanZoomFrame& frame, float zoom, float pan_x, float pan_y) noexcept {
  return limited(frame, clamp_zoom(zoom), pan_x, pan_y);
}

PanZoom drag_pan(const PanZoomFrame& frame, float zoom, float pan_x, float pan_y, float dx, float dy) noexcept {
  return limited(frame, clamp_zoom(zoom), pan_x + dx, pan_y + dy);
}

PanZoom zoom_about_point(const PanZoomFrame& frame, float old_zoom, float pan_x, float pan_y, float x, float y,
                         float new_zoom) noexcept {
  const float z = clamp_zoom(new_zoom);
  const float ratio = old_zoom > 0.0f ? z / old_zoom : 1.0f;
  const float rx = x - frame.view_width * 0.5f;
  const float ry = y - frame.view_height * 0.5f;
  return limited(frame, z, rx - (rx - pan_x) * ratio, ry - (ry - pan_y) * ratio);
}

}  // namespace velmora::preview
