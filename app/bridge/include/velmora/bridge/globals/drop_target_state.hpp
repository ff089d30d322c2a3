#pragma once
// DropTargetState: preview canvas: frames, live transform gesture, zoom and pan.

#include <QImage>
#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"

namespace velmora::bridge {

class UiGlobals;

class DropTargetState : public QObject {
  Q_OBJECT
  // the latest composite frame
  VELMORA_PROPERTY(QImage, preview_frame)
  // gesture delivery: layers below the dragged clip
  VELMORA_PROPERTY(QImage, gesture_below_image)
  // gesture delivery: the dragged clip
  VELMORA_PROPERTY(QImage, gesture_subject_image)
  // gesture delivery: layers above the dragged clip
  VELMORA_PROPERTY(QImage, gesture_above_image)
  // the delivery has an above layer
  VELMORA_PROPERTY(bool, has_gesture_above_image, false)
  // a gesture delivery arrived (the canvas shows the layers)
  VELMORA_PROPERTY(bool, gesture_images_ready, false)
  // a transform gesture (canvas, text or transform section) runs; its live transform is shown
  VELMORA_PROPERTY(bool, gesture_active, false)
  // clip of that gesture
  VELMORA_PROPERTY(QString, gesture_clip_id)
  // the gesture ended and its commit was sent; cleared with gesture_active when the next projection arrives
  VELMORA_PROPERTY(bool, gesture_awaiting_publish, false)
  // the live transform shown during the gesture
  VELMORA_PROPERTY(velmora::bridge::LiveTransform, live_transform)
  // the preview canvas is in pan mode
  VELMORA_PROPERTY(bool, preview_pan_mode, false)
  // horizontal pan of the preview canvas
  VELMORA_PROPERTY(double, preview_pan_x, 0)
  // vertical pan of the preview canvas
  VELMORA_PROPERTY(double, preview_pan_y, 0)
  // zoom factor of the preview canvas (1 = fit)
  VELMORA_PROPERTY(double, preview_zoom, 1.0)

 public:
  explicit DropTargetState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // send SetViewportSize with the area size times the device pixel ratio, rounded, at least 0
  void preview_viewport_resized(double width, double height);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
