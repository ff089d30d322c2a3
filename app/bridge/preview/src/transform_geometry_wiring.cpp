// The TransformGeometry handlers: the bridge's records to and from the geometry library's values.

#include "velmora/bridge/transform_geometry_wiring.hpp"

#include <memory>
#include <optional>

#include "velmora/preview/canvas_frame.hpp"
#include "velmora/preview/transform_drag.hpp"

namespace velmora::bridge {

namespace {

// The snapshot's canvas scene; before the first projection an empty one of its canvas size.
std::shared_ptr<const preview::CanvasScene> scene_of(const TimelineSnapshot& timeline) {
  if (timeline.canvas) return timeline.canvas;
  auto empty = std::make_shared<preview::CanvasScene>();
  empty->canvas_width = static_cast<float>(timeline.canvas_width);
  empty->canvas_height = static_cast<float>(timeline.canvas_height);
  return empty;
}

float f32(double v) { return static_cast<float>(v); }

preview::ViewInputs view_of(const PreviewView& v) {
  return {f32(v.width), f32(v.height), f32(v.zoom), f32(v.pan_x), f32(v.pan_y)};
}

preview::DragPoints drag_of(const PreviewDrag& d) { return {{f32(d.start_x), f32(d.start_y)}, {f32(d.x), f32(d.y)}}; }

preview::PanZoomFrame frame_of(const PreviewFrameSize& f) {
  return {f32(f.canvas_width), f32(f.canvas_height), f32(f.view_width), f32(f.view_height)};
}

std::optional<models::TransformValues> live_of(bool use_live, const LiveTransform& t) {
  if (!use_live) return std::nullopt;
  return models::TransformValues{f32(t.position_x), f32(t.position_y), f32(t.anchor_x), f32(t.anchor_y),
                                 f32(t.scale),      f32(t.rotation),   f32(t.opacity)};
}

PreviewPanZoom record(const preview::PanZoom& p) {
  PreviewPanZoom r;
  r.pan_x = p.pan_x;
  r.pan_y = p.pan_y;
  r.zoom = p.zoom;
  return r;
}

TransformDragResult record(const preview::TransformDrag& d) {
  TransformDragResult r;
  r.anchor_x = d.anchor_x;
  r.anchor_y = d.anchor_y;
  r.guide_x = d.guide_x;
  r.guide_y = d.guide_y;
  r.opacity = d.opacity;
  r.position_x = d.position_x;
  r.position_y = d.position_y;
  r.rotation = d.rotation;
  r.scale = d.scale;
  r.changed = d.changed;
  r.snapped_horizontal = d.snapped_horizontal;
  r.snapped_vertical = d.snapped_vertical;
  r.valid = d.valid;
  return r;
}

SelectionFrame record(const preview::SelectionFrame& f) {
  SelectionFrame r;
  r.anchor_x = f.anchor.x;
  r.anchor_y = f.anchor.y;
  r.rotate_handle_x = f.rotate_handle.x;
  r.rotate_handle_y = f.rotate_handle.y;
  for (const preview::Point& c : f.corners) {
    r.corner_x.append(c.x);
    r.corner_y.append(c.y);
  }
  r.valid = f.valid;
  return r;
}

GestureSpritePlacement record(const preview::SpritePlacement& p) {
  GestureSpritePlacement r;
  r.height = p.height;
  r.opacity = p.opacity;
  r.pivot_x = p.pivot.x;
  r.pivot_y = p.pivot.y;
  r.rotation = p.rotation;
  r.scale = p.scale;
  r.width = p.width;
  r.x = p.origin.x;
  r.y = p.origin.y;
  r.valid = p.valid;
  return r;
}

std::string text(const QString& s) { return s.toStdString(); }

}  // namespace

void install_transform_geometry(TransformGeometry& g) {
  g.clamp_pan_handler.install([](PreviewFrameSize f, double zoom, double px, double py) {
    return record(preview::clamp_pan(frame_of(f), f32(zoom), f32(px), f32(py)));
  });
  g.drag_pan_handler.install([](PreviewFrameSize f, double zoom, double px, double py, double dx, double dy) {
    return record(preview::drag_pan(frame_of(f), f32(zoom), f32(px), f32(py), f32(dx), f32(dy)));
  });
  g.zoom_about_point_handler.install(
      [](PreviewFrameSize f, double old_zoom, double px, double py, double x, double y, double new_zoom) {
        return record(preview::zoom_about_point(frame_of(f), f32(old_zoom), f32(px), f32(py), f32(x), f32(y),
                                                f32(new_zoom)));
      });
  g.hit_clip_handler.install([](const TimelineSnapshot& t, int tick, double x, double y, PreviewView v) {
    return QString::fromStdString(preview::hit_clip(*scene_of(t), tick, {f32(x), f32(y)}, view_of(v)));
  });
  g.clip_contains_point_handler.install(
      [](const TimelineSnapshot& t, const QString& id, int tick, double x, double y, PreviewView v) {
        return preview::clip_contains_point(*scene_of(t), text(id), tick, {f32(x), f32(y)}, view_of(v));
      });
  g.drag_move_handler.install(
      [](const TimelineSnapshot& t, const QString& id, int tick, PreviewDrag d, PreviewView v, double snap) {
        return record(preview::drag_move(*scene_of(t), text(id), tick, drag_of(d), view_of(v), f32(snap)));
      });
  g.drag_scale_handler.install([](const TimelineSnapshot& t, const QString& id, int tick, PreviewDrag d, PreviewView v) {
    return record(preview::drag_scale(*scene_of(t), text(id), tick, drag_of(d), view_of(v)));
  });
  g.drag_rotate_handler.install(
      [](const TimelineSnapshot& t, const QString& id, int tick, PreviewDrag d, PreviewView v, double snap) {
        return record(preview::drag_rotate(*scene_of(t), text(id), tick, drag_of(d), view_of(v), f32(snap)));
      });
  g.drag_anchor_handler.install([](const TimelineSnapshot& t, const QString& id, int tick, PreviewDrag d, PreviewView v) {
    return record(preview::drag_anchor(*scene_of(t), text(id), tick, drag_of(d).current, view_of(v)));
  });
  g.nudge_clip_handler.install([](const TimelineSnapshot& t, const QString& id, int tick, double dx, double dy) {
    return record(preview::nudge_clip(*scene_of(t), text(id), tick, f32(dx), f32(dy)));
  });
  g.selection_frame_handler.install(
      [](const TimelineSnapshot& t, const QString& id, int tick, PreviewView v, bool use_live, const LiveTransform& l) {
        return record(preview::selection_frame(*scene_of(t), text(id), tick, view_of(v), live_of(use_live, l)));
      });
  g.sprite_placement_handler.install(
      [](const TimelineSnapshot& t, const QString& id, int tick, PreviewView v, bool use_live, const LiveTransform& l) {
        return record(preview::sprite_placement(*scene_of(t), text(id), tick, view_of(v), live_of(use_live, l)));
      });
}

}  // namespace velmora::bridge
