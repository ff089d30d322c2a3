// The timeline suite's set-up: the timeline geometry wired as the program wires it, and the
// fixture that loads timelines from plain objects (TimelineFixture in Velmora.Testing).
#include <QImage>
#include <QQmlEngine>
#include <QVariantList>

#include "timeline_fixture.hpp"
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/bridge/clip_lookup_wiring.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"

namespace {

// Stand-in strip tiles: two 64 px tiles of one colour from the block's left edge, the second
// only while the first visible column is the block's first.
QVariantList stand_in_tiles(QColor colour, int first_tile) {
  QImage picture(256, 128, QImage::Format_RGBA8888);
  picture.fill(colour);
  QVariantList tiles;
  for (int i = 0; i < 2; ++i) {
    velmora::bridge::TimelineStripTile tile;
    tile.image = picture;
    tile.x = 64.0 * i;
    tile.width = 64;
    if (first_tile <= 0 || i == 0) tiles.append(QVariant::fromValue(tile));
  }
  return tiles;
}

const bool kRegistered = velmora::ui_testing::register_suite_setup([](velmora::ui_testing::TestHarness& harness) {
  velmora::bridge::wire_timeline_geometry(harness.globals());
  velmora::bridge::wire_clip_lookup(harness.globals());
  auto& strips = harness.globals().filmstrip_state();
  strips.filmstrip_tiles_handler.install([](const QString&, double, int, int, int, double, double, int first, int) {
    return stand_in_tiles(QColor(200, 40, 40), first);
  });
  strips.waveform_tiles_handler.install([](const QString&, double, int, int, int, double, double, int first, int) {
    return stand_in_tiles(QColor(40, 200, 40), first);
  });
  static velmora::ui_testing::TimelineFixture fixture(harness.globals());
  qmlRegisterSingletonInstance<velmora::ui_testing::TimelineFixture>("Velmora.Testing", 1, 0, "TimelineFixture", &fixture);
});

}  // namespace
