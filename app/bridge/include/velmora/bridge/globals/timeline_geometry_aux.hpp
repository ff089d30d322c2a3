#pragma once
// TimelineGeometryAux: pure selection callbacks.

#include <QObject>
#include <QString>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"
#include <QStringList>

namespace velmora::bridge {

class UiGlobals;

class TimelineGeometryAux : public QObject {
  Q_OBJECT

 public:
  explicit TimelineGeometryAux(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // The ids include clips of a link group.
  Q_INVOKABLE bool has_linked_clips(const velmora::bridge::TimelineSnapshot& timeline, const QStringList& ids) const {
    return has_linked_clips_handler(timeline, ids);
  }
  // Drops or rewrites selected ids that no longer exist; an empty selection without a handler.
  Q_INVOKABLE velmora::bridge::TimelineSelection reconcile_selection(const velmora::bridge::TimelineSnapshot& timeline,
                                                                    const QStringList& ids, const QString& primary) const {
    return reconcile_selection_handler(timeline, ids, primary);
  }
  // The clip with its linked partners (when following links) as the new selection.
  Q_INVOKABLE velmora::bridge::TimelineSelection select_clip(const velmora::bridge::TimelineSnapshot& timeline,
                                                            const QString& track_id, const QString& clip_id,
                                                            bool follow_links) const {
    return select_clip_handler(timeline, track_id, clip_id, follow_links);
  }
  // The selection with the clip (and its link group) added or removed.
  Q_INVOKABLE velmora::bridge::TimelineSelection toggle_clip(const velmora::bridge::TimelineSnapshot& timeline,
                                                            const QStringList& ids, const QString& track_id,
                                                            const QString& clip_id, bool follow_links) const {
    return toggle_clip_handler(timeline, ids, track_id, clip_id, follow_links);
  }
  // The clips inside a marquee of ticks [tick_low, tick_high) and fractional rows (row_low, row_high).
  Q_INVOKABLE velmora::bridge::TimelineSelection selection_marquee(const velmora::bridge::TimelineSnapshot& timeline,
                                                                  int tick_low, int tick_high, bool follow_links,
                                                                  double row_low, double row_high) const {
    return selection_marquee_handler(timeline, tick_low, tick_high, follow_links, row_low, row_high);
  }
  // The clip is among the selected ids.
  Q_INVOKABLE bool selection_contains(const QStringList& ids, const QString& clip_id) const {
    return selection_contains_handler(ids, clip_id);
  }

  Handler<bool(const TimelineSnapshot&, const QStringList&)> has_linked_clips_handler;
  Handler<TimelineSelection(const TimelineSnapshot&, const QStringList&, const QString&)> reconcile_selection_handler;
  Handler<bool(const QStringList&, const QString&)> selection_contains_handler;
  Handler<TimelineSelection(const TimelineSnapshot&, const QString&, const QString&, bool)> select_clip_handler;
  Handler<TimelineSelection(const TimelineSnapshot&, const QStringList&, const QString&, const QString&, bool)>
      toggle_clip_handler;
  Handler<TimelineSelection(const TimelineSnapshot&, int, int, bool, double, double)> selection_marquee_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
