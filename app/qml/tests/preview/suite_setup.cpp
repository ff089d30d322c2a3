// The preview suite's set-up: the timeline and transform geometry wired as the program wires them,
// and the fixture that loads projects from plain objects (PreviewFixture in Velmora.Testing).
#include <QQmlEngine>

#include "preview_fixture.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/bridge/transform_geometry_wiring.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"

namespace {

const bool kRegistered = velmora::ui_testing::register_suite_setup([](velmora::ui_testing::TestHarness& harness) {
  velmora::bridge::wire_timeline_geometry(harness.globals());
  velmora::bridge::install_transform_geometry(harness.globals().transform_geometry());
  static velmora::ui_testing::PreviewFixture fixture(harness.globals());
  qmlRegisterSingletonInstance<velmora::ui_testing::PreviewFixture>("Velmora.Testing", 1, 0, "PreviewFixture", &fixture);
});

}  // namespace
