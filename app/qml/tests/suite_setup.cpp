// The Quick suite's own set-up: a value-returning callback gets a handler, as the wiring would
// install one, so the tests can see a handler's result reach QML.
#include <QString>

#include "velmora/ui_testing/quick_test_setup.hpp"

namespace {

const bool kRegistered = velmora::ui_testing::register_suite_setup([](velmora::ui_testing::TestHarness& harness) {
  harness.globals().timeline_geometry_aux().selection_contains_handler.install(
      [](const QStringList& ids, const QString& clip_id) { return ids.contains(clip_id); });
});

}  // namespace
