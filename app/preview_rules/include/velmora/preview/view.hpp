#pragma once
// The preview viewport and the project canvas inside it. The viewport shows the canvas fitted
// (zoom 1), scaled by the view zoom about the viewport's centre and shifted by the pan; points
// are viewport pixels from its top-left corner, 32-bit floats as the UI passes them.
//
//   viewport (VW × VH)
//   +-------------------------------+
//   |   O = origin                  |      canvas point p shows at O + p × S
//   |   +-----------------------+   |      viewport point P is the canvas point (P − O) ÷ S
//   |   |  canvas CW × CH at S  |   |
//   |   +-----------------------+   |
//   +-------------------------------+

namespace velmora::preview {

struct Point {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Point&, const Point&) = default;
};

// The view arguments of every geometry call: viewport size, zoom (1 = fitted) and pan.
struct ViewInputs {
  float width = 0.0f;
  float height = 0.0f;
  float zoom = 1.0f;
  float pan_x = 0.0f;
  float pan_y = 0.0f;
};

struct ViewMapping {
  float canvas_width = 1.0f;  // CW, CH: the canvas in whole pixels, at least 1
  float canvas_height = 1.0f;
  float scale = 0.0f;  // S: viewport pixels per canvas pixel
  Point origin;        // O: where the canvas's top-left corner lies

  bool usable() const noexcept { return scale > 0.0f; }
  Point to_screen(Point canvas) const noexcept { return {origin.x + canvas.x * scale, origin.y + canvas.y * scale}; }
  Point to_canvas(Point screen) const noexcept {
    return {(screen.x - origin.x) / scale, (screen.y - origin.y) / scale};
  }
};

// The canvas sides rounded half away from zero (at least 1); fit = min(VW ÷ CW, VH ÷ CH) while
// the viewport has both sides, else 1; zoom at least 0.01, a non-finite zoom counts as 1.
ViewMapping view_mapping(float canvas_width, float canvas_height, const ViewInputs& view) noexcept;

// A zoom and pan of the preview view, always within its limits: zoom 0.1 to 8 (a non-finite zoom
// becomes 1) and each pan at most half of what the zoomed canvas overhangs the viewport.
struct PanZoom {
  float pan_x = 0.0f;
  float pan_y = 0.0f;
  float zoom = 1.0f;
  friend bool operator==(const PanZoom&, const PanZoom&) = default;
};

struct PanZoomFrame {
  float canvas_width = 0.0f;
  float canvas_height = 0.0f;
  float view_width = 0.0f;
  float view_height = 0.0f;
};

PanZoom clamp_pan(const PanZoomFrame& frame, float zoom, float pan_x, float pan_y) noexcept;
// The pan moved by (dx, dy).
PanZoom drag_pan(const PanZoomFrame& frame, float zoom, float pan_x, float pan_y, float dx, float dy) noexcept;
// The zoom changed to `new_zoom` keeping the canvas point under (x, y) where it is, as far as the
// pan limits allow.
PanZoom zoom_about_point(const PanZoomFrame& frame, float old_zoom, float pan_x, float pan_y, float x, float y,
                         float new_zoom) noexcept;

}  // namespace velmora::preview
