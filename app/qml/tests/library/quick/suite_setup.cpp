// The library suite with the recording fake worker: the timeline geometry wired as the program
// wires it, so the timeline's drop zone places a library drop as it would.
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"

namespace {

const bool kRegistered = velmora::ui_testing::register_suite_setup([](velmora::ui_testing::TestHarness& harness) {
  velmora::bridge::wire_timeline_geometry(harness.globals());
});

}  // namespace
