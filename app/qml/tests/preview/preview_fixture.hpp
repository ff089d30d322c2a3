#pragma once
// Projects for the preview's UI tests, written as plain objects the way a test reads them, and
// turned into ProjectState.timeline as the program turns the worker's rows into it:
//
//   PreviewFixture.load({ canvas_width: 1920, canvas_height: 1080, rate_num: 30, rate_den: 1,
//                         tracks: [{ id: "2", clips: [{ id: "5", media_id: "1", duration: 90,
//                                                       intrinsic_width: 1920, intrinsic_height: 1080,
//                                                       position_x: 0.25 }] }] })
//   PreviewFixture.show_frame("#ff0000", 320, 180)   // a delivered preview frame of one colour
//
// Fields a description leaves out keep the worker rows' defaults.

#include <QColor>
#include <QObject>
#include <QVariantMap>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/worker/timeline_view.hpp"

namespace velmora::ui_testing {

worker::TimelineSnapshot rows_from_description(const QVariantMap& description);

class PreviewFixture final : public QObject {
  Q_OBJECT

 public:
  explicit PreviewFixture(bridge::UiGlobals& globals) : globals_(globals) {}

  Q_INVOKABLE void load(const QVariantMap& description);
  // DropTargetState.preview_frame := an image of one colour (the gesture layers with `slot`
  // "below", "subject" or "above").
  Q_INVOKABLE void show_frame(const QColor& colour, int width, int height, const QString& slot = QString());

 private:
  bridge::UiGlobals& globals_;
};

}  // namespace velmora::ui_testing
