// Whole-window screenshots of the globals page on a real X display (Xvfb): exact palette colours
// at flat spots in every theme, and the Dark blue page against its baseline with a tolerance.
#include "velmora/ui_testing/screenshot.hpp"

#include <QQuickItem>
#include <gtest/gtest.h>

#include "page_fixture.hpp"

namespace velmora::ui_testing {
namespace {

// The page's one animation: the scroll bar's thumb takes a new theme's colour over 120 ms.
QImage grab(QQuickView& view) {
  QObject* bar = view.rootObject()->property("bar").value<QObject*>();
  QObject* thumb = bar->property("thumb").value<QObject*>();
  return grab_settled(view, [bar, thumb] {
    return thumb->property("color").value<QColor>().rgba() == bar->property("thumb_color").value<QColor>().rgba();
  });
}

TEST(GlobalsPageScreenshot, FlatSpotsHaveThePaletteColoursInEveryTheme) {
  auto view = show_globals_page();
  auto& theme = shared_runtime().globals().theme_state();
  for (int index : {0, 1, 2}) {
    theme.set_theme_index(index);
    const QImage image = grab(*view);
    ASSERT_EQ(image.size(), QSize(640, 480) * view->devicePixelRatio());
    const bridge::ThemePalette p = theme.palette();
    EXPECT_TRUE(colour_matches(image, {630, 470}, p.surface_popup())) << index << " " << pixel(image, {630, 470}).name().toStdString();
    // The swatch row starts at x 320, 40 px swatches 8 px apart.
    const QColor swatches[] = {p.accent(), p.accent_alt(), p.danger(), p.text_primary(), p.tile_background(),
                               p.surface_raised()};
    for (int i = 0; i < 6; ++i) {
      const QPoint spot(320 + i * 48 + 20, 64);
      EXPECT_TRUE(colour_matches(image, spot, swatches[i])) << index << " swatch " << i << " "
                                                             << pixel(image, spot).name().toStdString();
    }
  }
}

TEST(GlobalsPageScreenshot, DarkBluePageMatchesItsBaseline) {
  auto view = show_globals_page();
  shared_runtime().globals().theme_state().set_theme_index(2);
  const BaselineResult r =
      compare_with_baseline(grab(*view), QStringLiteral(VELMORA_QML_TEST_DIR "/../baselines/globals_page_dark_blue.png"));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
}

}  // namespace
}  // namespace velmora::ui_testing
