#pragma once
// TimelineState: transport, marks, selection, zoom and markers.

#include <QObject>
#include <QString>
#include <QStringList>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineState : public QObject {
  Q_OBJECT
  // playhead tick
  VELMORA_PROPERTY(int, playhead, 0)
  // playback runs
  VELMORA_PROPERTY(bool, playing, false)
  // signed playback speed numerator (negative plays backwards)
  VELMORA_PROPERTY(int, playback_rate, 1)
  // playback speed denominator
  VELMORA_PROPERTY(int, playback_rate_divisor, 1)
  // loop playback of the play range
  VELMORA_PROPERTY(bool, loop_enabled, false)
  // in mark tick; -1 = not set
  VELMORA_PROPERTY(int, in_mark, -1)
  // out mark tick (exclusive); -1 = not set
  VELMORA_PROPERTY(int, out_mark, -1)
  // the primary selected clip
  VELMORA_PROPERTY(QString, selected_clip_id)
  // track of the primary selected clip
  VELMORA_PROPERTY(QString, selected_track_id)
  // ids of all selected clips
  VELMORA_PROPERTY(QStringList, selected_ids)
  // toolbar Link toggle: selecting a clip selects its linked partners
  VELMORA_PROPERTY(bool, linkage_enabled, true)
  // toolbar Magnet toggle (main-track magnet)
  VELMORA_PROPERTY(bool, magnet_enabled, true)
  // toolbar Snap toggle
  VELMORA_PROPERTY(bool, snap_enabled, true)
  // hovering the lanes previews the frame under the pointer
  VELMORA_PROPERTY(bool, hover_preview_enabled, true)
  // track rows of 45, 60 or 80 px
  VELMORA_PROPERTY(int, track_height_index, 1)
  // timeline zoom in pixels per tick
  VELMORA_PROPERTY(double, zoom, 3.0)

 public:
  explicit TimelineState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Writes selected_ids, selected_track_id and selected_clip_id, in this order.
  Q_INVOKABLE void set_selection(const velmora::bridge::TimelineSelection& selection);
  // The marker or track name a popup commits for the typed text: control and bidirectional
  // formatting characters dropped, white space trimmed; "" when nothing is left (refused).
  Q_INVOKABLE QString name_to_commit(const QString& typed) const;

 Q_SIGNALS:
  // send AddMarker
  void add_marker(const QString& name, int tick, const QString& colour);
  // send RemoveMarker
  void remove_marker(const QString& marker_id);
  // send SetMarker
  void set_marker(const QString& marker_id, const QString& name, int tick, const QString& colour);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
