// The timeline's Quick tests with the real preview worker: the timeline geometry wired as the
// program wires it, the worker started, and its fixture registered as WorkerFixture. The worker
// is joined while the application object is taken down, before the globals go.
#include <QCoreApplication>
#include <QQmlEngine>

#include "velmora/bridge/clip_lookup_wiring.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"
#include "worker_fixture.hpp"

namespace {

velmora::ui_testing::WorkerFixture* fixture = nullptr;

const bool kRegistered = velmora::ui_testing::register_suite_setup([](velmora::ui_testing::TestHarness& harness) {
  velmora::bridge::wire_timeline_geometry(harness.globals());
  velmora::bridge::wire_clip_lookup(harness.globals());
  fixture = new velmora::ui_testing::WorkerFixture(harness.globals());
  if (!fixture->start()) qFatal("the preview worker needs a Vulkan device (lavapipe)");
  qmlRegisterSingletonInstance<velmora::ui_testing::WorkerFixture>("Velmora.Testing", 1, 0, "WorkerFixture", fixture);
  qAddPostRoutine([] {
    delete fixture;
    fixture = nullptr;
  });
});

}  // namespace
