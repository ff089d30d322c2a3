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
  // The clip is among the selected ids.
  Q_INVOKABLE bool selection_contains(const QStringList& ids, const QString& clip_id) const {
    return selection_contains_handler(ids, clip_id);
  }

  Handler<bool(const TimelineSnapshot&, const QStringList&)> has_linked_clips_handler;
  Handler<TimelineSelection(const TimelineSnapshot&, const QStringList&, const QString&)> reconcile_selection_handler;
  Handler<bool(const QStringList&, const QString&)> selection_contains_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
