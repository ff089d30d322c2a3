#pragma once
// TransformGeometry: pure preview geometry callbacks.

#include <QObject>
#include <QString>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"

namespace velmora::bridge {

class UiGlobals;

class TransformGeometry : public QObject {
  Q_OBJECT

 public:
  explicit TransformGeometry(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // The selected clip's transform moved by (dx, dy) canvas pixels at `tick` (the arrow keys);
  // invalid when the clip cannot be moved on the canvas.
  Q_INVOKABLE velmora::bridge::TransformDragResult nudge_clip(const velmora::bridge::TimelineSnapshot& timeline,
                                                             const QString& clip_id, int tick, double dx,
                                                             double dy) const {
    return nudge_clip_handler(timeline, clip_id, tick, dx, dy);
  }

  Handler<TransformDragResult(const TimelineSnapshot&, const QString&, int, double, double)> nudge_clip_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
