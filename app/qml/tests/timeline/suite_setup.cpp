// The timeline suite's set-up: the timeline geometry wired as the program wires it, and the
// fixture that loads timelines from plain objects (TimelineFixture in Velmora.Testing).
#include <QQmlEngine>

#include "timeline_fixture.hpp"
#include "velmora/bridge/clip_lookup_wiring.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"

namespace {

const bool kRegistered = velmora::ui_testing::register_suite_setup([](velmora::ui_testing::TestHarness& harness) {
  velmora::bridge::wire_timeline_geometry(harness.globals());
  velmora::bridge::wire_clip_lookup(harness.globals());
  static velmora::ui_testing::TimelineFixture fixture(harness.globals());
  qmlRegisterSingletonInstance<velmora::ui_testing::TimelineFixture>("Velmora.Testing", 1, 0, "TimelineFixture", &fixture);
});

}  // namespace
