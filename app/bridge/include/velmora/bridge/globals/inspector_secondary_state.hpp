#pragma once
// InspectorSecondaryState: keyframe edits.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/timeline_rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class InspectorSecondaryState : public QObject {
  Q_OBJECT

 public:
  explicit InspectorSecondaryState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Ticks at which the clip has keyframes of any parameter, in order (the row carries them).
  Q_INVOKABLE QList<int> keyframe_ticks(const velmora::bridge::TimelineClipRow& clip) const { return clip.keyframe_ticks; }

 Q_SIGNALS:
  // send RemoveKeyframes
  void remove_keyframes(const QString& clip_id, int tick);
  // send RetimeKeyframes
  void retime_keyframes(const QString& clip_id, int from_tick, int to_tick);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
