#pragma once
// TransformGeometry: pure preview geometry callbacks (handlers installed by
// install_transform_geometry, transform_geometry_wiring.hpp).
//
// Points are canvas-area pixels; "view" stands for the canvas area's width and height, the
// preview zoom and the pan x and y, in this order. Without a handler every callback returns its
// record's empty value (invalid, zero), "" or false.

#include <QObject>
#include <QString>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"

namespace velmora::bridge {

class UiGlobals;

// The view arguments of the canvas callbacks.
struct PreviewView {
  double width = 0;
  double height = 0;
  double zoom = 1;
  double pan_x = 0;
  double pan_y = 0;
};
// Where a gesture started and where the pointer is.
struct PreviewDrag {
  double start_x = 0;
  double start_y = 0;
  double x = 0;
  double y = 0;
};
// The project canvas and the canvas area, for the pan and zoom callbacks.
struct PreviewFrameSize {
  double canvas_width = 0;
  double canvas_height = 0;
  double view_width = 0;
  double view_height = 0;
};

class TransformGeometry : public QObject {
  Q_OBJECT

 public:
  explicit TransformGeometry(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Zoom and pan held within their limits.
  Q_INVOKABLE velmora::bridge::PreviewPanZoom clamp_pan(double canvas_w, double canvas_h, double view_w, double view_h,
                                                        double zoom, double pan_x, double pan_y) const {
    return clamp_pan_handler({canvas_w, canvas_h, view_w, view_h}, zoom, pan_x, pan_y);
  }
  // The pan moved by a drag or a scroll.
  Q_INVOKABLE velmora::bridge::PreviewPanZoom drag_pan(double canvas_w, double canvas_h, double view_w, double view_h,
                                                       double zoom, double pan_x, double pan_y, double dx,
                                                       double dy) const {
    return drag_pan_handler({canvas_w, canvas_h, view_w, view_h}, zoom, pan_x, pan_y, dx, dy);
  }
  // The zoom changed keeping the canvas point under (x, y) in place.
  Q_INVOKABLE velmora::bridge::PreviewPanZoom zoom_about_point(double canvas_w, double canvas_h, double view_w,
                                                               double view_h, double old_zoom, double pan_x,
                                                               double pan_y, double x, double y,
                                                               double new_zoom) const {
    return zoom_about_point_handler({canvas_w, canvas_h, view_w, view_h}, old_zoom, pan_x, pan_y, x, y, new_zoom);
  }
  // The top-most clip under the point; "" when none.
  Q_INVOKABLE QString hit_clip(const velmora::bridge::TimelineSnapshot& timeline, int tick, double x, double y,
                               double view_w, double view_h, double zoom, double pan_x, double pan_y) const {
    return hit_clip_handler(timeline, tick, x, y, {view_w, view_h, zoom, pan_x, pan_y});
  }
  // The point lies in the clip's box.
  Q_INVOKABLE bool clip_contains_point(const velmora::bridge::TimelineSnapshot& timeline, const QString& clip_id,
                                       int tick, double x, double y, double view_w, double view_h, double zoom,
                                       double pan_x, double pan_y) const {
    return clip_contains_point_handler(timeline, clip_id, tick, x, y, {view_w, view_h, zoom, pan_x, pan_y});
  }
  // Move gesture step; snaps to the canvas's centre lines within snap_px.
  Q_INVOKABLE velmora::bridge::TransformDragResult drag_move(const velmora::bridge::TimelineSnapshot& timeline,
                                                            const QString& clip_id, int tick, double start_x,
                                                            double start_y, double x, double y, double view_w,
                                                            double view_h, double zoom, double pan_x, double pan_y,
                                                            double snap_px) const {
    return drag_move_handler(timeline, clip_id, tick, {start_x, start_y, x, y}, {view_w, view_h, zoom, pan_x, pan_y},
                             snap_px);
  }
  // Corner scale gesture step.
  Q_INVOKABLE velmora::bridge::TransformDragResult drag_scale(const velmora::bridge::TimelineSnapshot& timeline,
                                                             const QString& clip_id, int tick, double start_x,
                                                             double start_y, double x, double y, double view_w,
                                                             double view_h, double zoom, double pan_x,
                                                             double pan_y) const {
    return drag_scale_handler(timeline, clip_id, tick, {start_x, start_y, x, y}, {view_w, view_h, zoom, pan_x, pan_y});
  }
  // Rotation gesture step; snaps to right angles within snap_degrees.
  Q_INVOKABLE velmora::bridge::TransformDragResult drag_rotate(const velmora::bridge::TimelineSnapshot& timeline,
                                                              const QString& clip_id, int tick, double start_x,
                                                              double start_y, double x, double y, double view_w,
                                                              double view_h, double zoom, double pan_x,
                                                              double pan_y, double snap_degrees) const {
    return drag_rotate_handler(timeline, clip_id, tick, {start_x, start_y, x, y},
                               {view_w, view_h, zoom, pan_x, pan_y}, snap_degrees);
  }
  // Anchor gesture step (the start point is not used).
  Q_INVOKABLE velmora::bridge::TransformDragResult drag_anchor(const velmora::bridge::TimelineSnapshot& timeline,
                                                              const QString& clip_id, int tick, double start_x,
                                                              double start_y, double x, double y, double view_w,
                                                              double view_h, double zoom, double pan_x,
                                                              double pan_y) const {
    return drag_anchor_handler(timeline, clip_id, tick, {start_x, start_y, x, y},
                               {view_w, view_h, zoom, pan_x, pan_y});
  }
  // The selected clip's transform moved by (dx, dy) canvas pixels at `tick` (the arrow keys);
  // invalid when the clip cannot be moved on the canvas.
  Q_INVOKABLE velmora::bridge::TransformDragResult nudge_clip(const velmora::bridge::TimelineSnapshot& timeline,
                                                             const QString& clip_id, int tick, double dx,
                                                             double dy) const {
    return nudge_clip_handler(timeline, clip_id, tick, dx, dy);
  }
  // The clip's transform frame; with use_live the live transform stands in for its own.
  Q_INVOKABLE velmora::bridge::SelectionFrame selection_frame(const velmora::bridge::TimelineSnapshot& timeline,
                                                             const QString& clip_id, int tick, double view_w,
                                                             double view_h, double zoom, double pan_x, double pan_y,
                                                             bool use_live,
                                                             const velmora::bridge::LiveTransform& live) const {
    return selection_frame_handler(timeline, clip_id, tick, {view_w, view_h, zoom, pan_x, pan_y}, use_live, live);
  }
  // Placement of the gesture sprite (same arguments as selection_frame).
  Q_INVOKABLE velmora::bridge::GestureSpritePlacement sprite_placement(
      const velmora::bridge::TimelineSnapshot& timeline, const QString& clip_id, int tick, double view_w,
      double view_h, double zoom, double pan_x, double pan_y, bool use_live,
      const velmora::bridge::LiveTransform& live) const {
    return sprite_placement_handler(timeline, clip_id, tick, {view_w, view_h, zoom, pan_x, pan_y}, use_live, live);
  }

  Handler<PreviewPanZoom(PreviewFrameSize, double, double, double)> clamp_pan_handler;
  Handler<PreviewPanZoom(PreviewFrameSize, double, double, double, double, double)> drag_pan_handler;
  Handler<PreviewPanZoom(PreviewFrameSize, double, double, double, double, double, double)> zoom_about_point_handler;
  Handler<QString(const TimelineSnapshot&, int, double, double, PreviewView)> hit_clip_handler;
  Handler<bool(const TimelineSnapshot&, const QString&, int, double, double, PreviewView)> clip_contains_point_handler;
  Handler<TransformDragResult(const TimelineSnapshot&, const QString&, int, PreviewDrag, PreviewView, double)>
      drag_move_handler;
  Handler<TransformDragResult(const TimelineSnapshot&, const QString&, int, PreviewDrag, PreviewView)>
      drag_scale_handler;
  Handler<TransformDragResult(const TimelineSnapshot&, const QString&, int, PreviewDrag, PreviewView, double)>
      drag_rotate_handler;
  Handler<TransformDragResult(const TimelineSnapshot&, const QString&, int, PreviewDrag, PreviewView)>
      drag_anchor_handler;
  Handler<TransformDragResult(const TimelineSnapshot&, const QString&, int, double, double)> nudge_clip_handler;
  Handler<SelectionFrame(const TimelineSnapshot&, const QString&, int, PreviewView, bool, const LiveTransform&)>
      selection_frame_handler;
  Handler<GestureSpritePlacement(const TimelineSnapshot&, const QString&, int, PreviewView, bool,
                                 const LiveTransform&)>
      sprite_placement_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
