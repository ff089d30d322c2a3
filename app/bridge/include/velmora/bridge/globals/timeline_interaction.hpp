#pragma once
// TimelineInteraction: ruler (handlers installed by wire_timeline_geometry).

#include <QObject>
#include <QString>
#include <QVariantList>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineInteraction : public QObject {
  Q_OBJECT

 public:
  explicit TimelineInteraction(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // The ruler's ticks and labels (RulerTick values) for its visible part; origin_x is where
  // tick 0 lies from the ruler's left edge.
  Q_INVOKABLE QVariantList ruler_ticks(double origin_x, double width, double px_per_tick, int rate_num,
                                       int rate_den) const {
    return ruler_ticks_handler(origin_x, width, px_per_tick, rate_num, rate_den);
  }
  // The tick under ruler x with tick 0 at `origin`, at least 0.
  Q_INVOKABLE int ruler_tick(double x, double origin, double zoom) const { return ruler_tick_handler(x, origin, zoom); }
  // The ruler's 10 px snap distance in ticks (at least 1), 0 while snapping is off.
  Q_INVOKABLE int ruler_snap_threshold(double zoom, bool snap_enabled) const {
    return ruler_snap_threshold_handler(zoom, snap_enabled);
  }
  // A seek's playhead: the snapped tick, never past the sequence end nor below 0.
  Q_INVOKABLE int seek_playhead(int snapped, int end_tick) const { return seek_playhead_handler(snapped, end_tick); }

  Handler<QVariantList(double, double, double, int, int)> ruler_ticks_handler;
  Handler<int(double, double, double)> ruler_tick_handler;
  Handler<int(double, bool)> ruler_snap_threshold_handler;
  Handler<int(int, int)> seek_playhead_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
