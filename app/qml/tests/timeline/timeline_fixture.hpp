#pragma once
// Timelines for the timeline's UI tests, written as plain objects the way a test reads them:
//
//   TimelineFixture.load({ rate_num: 30, rate_den: 1,
//                          tracks: [{ id: "3", kind: 0, color: "#4a6fa5", main: true,
//                                     clips: [{ id: "v1", start_tick: 0, duration_ticks: 90 }] }],
//                          markers: [{ id: "m1", tick: 45 }] })
//
// Fields a description leaves out keep the rows' defaults. The snapshot is built as the program
// builds it (make_timeline_snapshot) and stored in ProjectState.timeline.

#include <QObject>
#include <QVariantMap>

#include "velmora/bridge/records.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::ui_testing {

bridge::TimelineSnapshot timeline_from_description(const QVariantMap& description);

class TimelineFixture final : public QObject {
  Q_OBJECT

 public:
  explicit TimelineFixture(bridge::UiGlobals& globals) : globals_(globals) {}

  Q_INVOKABLE void load(const QVariantMap& description);

 private:
  bridge::UiGlobals& globals_;
};

}  // namespace velmora::ui_testing
