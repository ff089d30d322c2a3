#pragma once
// TimelineActions: playback clock and zoom properties; the editor's command functions (bridge functions built with the editor shell).

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineActions : public QObject {
  Q_OBJECT
  // animation-clock time at which the playback clock last started
  VELMORA_PROPERTY(int, clock_start_ms, 0)
  // playhead tick at which the playback clock last started
  VELMORA_PROPERTY(int, clock_start_tick, 0)
  // last tick written by the playback clock
  VELMORA_PROPERTY(int, clock_last_tick, 0)
  // tick computed on the last playback step
  VELMORA_PROPERTY(int, clock_next_tick, 0)
  // smallest zoom
  VELMORA_PROPERTY(double, zoom_min, 0.05)
  // largest zoom
  VELMORA_PROPERTY(double, zoom_max, 40.0)
  // result of the last selection reconciliation
  VELMORA_PROPERTY(velmora::bridge::TimelineSelection, reconciled_selection)
  // display index (0 = top) of the last track-header drop
  VELMORA_PROPERTY(int, track_drop_index, 0)
  // the same position counted from the other end of the tracks
  VELMORA_PROPERTY(int, track_drop_model_index, 0)
  // scroll offset from zoom anchoring before it is written to TimelineViewport.scroll_x
  VELMORA_PROPERTY(double, pending_scroll_x, 0)

 public:
  explicit TimelineActions(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
