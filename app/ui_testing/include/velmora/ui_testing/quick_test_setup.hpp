#pragma once
// The set-up of every Qt Quick Test suite of the UI: the real UI globals registered as singletons,
// the Velmora.Ui module, and a fake worker that records every UI callback. QML tests reach the
// fake worker and a few test controls through the `TestHarness` singleton:
//
//   import Velmora.Ui
//   import Velmora.Testing
//   ...
//   ProjectState.split_clip("7", 12)
//   compare(TestHarness.worker.calls_of("ProjectState", "split_clip").length, 1)
//   TestHarness.reset_globals()   // between tests: fresh values

#include <QColor>
#include <QObject>
#include <memory>
#include <vector>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/ui_testing/recording_port.hpp"

class QQmlEngine;

namespace velmora::ui_testing {

class TestHarness final : public QObject {
  Q_OBJECT
  Q_PROPERTY(velmora::ui_testing::RecordingPort* worker READ worker CONSTANT)

 public:
  explicit TestHarness(bridge::UiGlobals& globals);

  RecordingPort* worker() { return &worker_; }
  bridge::UiGlobals& globals() { return globals_; }

  // Theme, panels and every other global member back to its initial value, no recorded calls.
  Q_INVOKABLE void reset_globals();
  // The platform accent colour and colour scheme that AppearanceState reads (Qt 6.4 reports
  // neither): 0 unknown, 1 light, 2 dark.
  Q_INVOKABLE void set_accent_color(const QColor& accent);
  Q_INVOKABLE void set_color_scheme(int scheme);
  // The names of a global's properties, callbacks and functions, so a test can check them
  // against the canonical name table.
  Q_INVOKABLE QStringList member_names(const QString& global) const;

 private:
  bridge::UiGlobals& globals_;
  RecordingPort worker_;
  std::vector<std::unique_ptr<bridge::CallbackRouter>> routers_;
  QColor accent_;
  int scheme_ = 0;
};

// A suite's own set-up, run once before any QML loads: install handlers of value-returning
// callbacks, start real workers and route callbacks to them, fill lists. Register it from a
// source file of the suite (velmora_add_quick_test SOURCES):
//
//   const bool kRegistered = velmora::ui_testing::register_suite_setup([](TestHarness& h) {
//     h.globals().sequence_metrics().format_timecode_handler.install(...);
//   });
using SuiteSetup = void (*)(TestHarness& harness);
bool register_suite_setup(SuiteSetup setup);

// The QUICK_TEST_MAIN_WITH_SETUP class of every Quick Test suite (src/quick_test_main.cpp).
class QuickTestSetup final : public QObject {
  Q_OBJECT

 public:
  QuickTestSetup();
  ~QuickTestSetup() override;

 public Q_SLOTS:
  void applicationAvailable();
  void qmlEngineAvailable(QQmlEngine* engine);

 private:
  std::unique_ptr<bridge::UiGlobals> globals_;
  std::unique_ptr<TestHarness> harness_;
};

}  // namespace velmora::ui_testing
