// A small project in the timeline body on a real X display (Xvfb): the clip blocks in their
// tracks' colours at their ticks, the ruler, the playhead and the in/out band, flat spots exact
// and the whole window against its baseline.
#include <QQuickView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "timeline_fixture.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/ui_testing/accessibility.hpp"
#include "velmora/ui_testing/screenshot.hpp"

namespace velmora::ui_testing {
namespace {

// One record of globals per process, wired as the program wires it.
bridge::UiGlobals& wired_globals() {
  static bridge::UiGlobals globals;
  static const bool wired = (bridge::wire_timeline_geometry(globals), true);
  (void)wired;
  return globals;
}

bridge::UiRuntime& runtime() {
  static bridge::UiRuntime runtime(wired_globals());
  return runtime;
}

QVariantMap clip(const char* id, int start, int length) {
  return {{"id", id}, {"start_tick", start}, {"duration_ticks", length}, {"label", id}};
}

QVariantMap track(const char* id, int kind, const char* color, const QVariantList& clips) {
  return {{"id", id}, {"kind", kind}, {"color", color}, {"clips", clips}};
}

// 30 fps at the default zoom of 3 px per tick: three tracks, five clips, the playhead at 2 s.
void load_project(bridge::UiGlobals& g) {
  const QVariantMap project{
      {"rate_num", 30},
      {"rate_den", 1},
      {"tracks", QVariantList{track("3", 0, "#4a6fa5", {clip("v1", 0, 90), clip("v2", 90, 120)}),
                              track("2", 2, "#5e8b7e", {clip("t1", 60, 60)}),
                              track("1", 1, "#c99846", {clip("a1", 0, 90), clip("a2", 150, 90)})}}};
  g.project_state().set_timeline(timeline_from_description(project));
  g.timeline_state().set_playhead(60);
  g.timeline_state().set_in_mark(30);
  g.timeline_state().set_out_mark(120);
}

std::unique_ptr<QQuickView> show_page() {
  auto view = std::make_unique<QQuickView>(&runtime().engine(), nullptr);
  view->setResizeMode(QQuickView::SizeViewToRootObject);
  view->setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_TIMELINE_TEST_DIR "/TimelinePage.qml")));
  EXPECT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
  view->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  return view;
}

// Nothing in the page animates: a theme change reaches every colour through its binding.
QImage grab(QQuickView& view) { return grab_settled(view); }

TEST(TimelineScreenshot, BlocksLanesAndRulerAtTheirPlacesInEveryTheme) {
  bridge::UiGlobals& g = runtime().globals();
  load_project(g);
  auto view = show_page();
  for (int index : {0, 1, 2}) {
    g.theme_state().set_theme_index(index);
    const QImage image = grab(*view);
    ASSERT_EQ(image.size(), QSize(1200, 400) * view->devicePixelRatio());
    const bridge::ThemePalette p = g.theme_state().palette();
    // Lanes start at (160, 70); row r's blocks span y from 70 + (r + 1) × 68 + 2.5, 55 high.
    const struct {
      QPoint at;
      QColor colour;
      const char* what;
    } spots[] = {
        {{160 + 150, 138 + 30}, QColor("#4a6fa5"), "v1"},
        {{160 + 500, 138 + 30}, QColor("#4a6fa5"), "v2"},
        {{160 + 270, 206 + 30}, QColor("#5e8b7e"), "t1"},
        {{160 + 600, 274 + 30}, QColor("#c99846"), "a2"},
        {{160 + 900, 206 + 30}, p.surface_raised(), "the text lane after its clip"},
        {{160 + 900, 90}, p.surface_popup(), "the band above the first lane"},
        {{5, 20}, p.surface_popup(), "the toolbar's left padding"},
        {{600, 39}, p.divider(), "the toolbar's bottom line"},
    };
    for (const auto& s : spots) {
      EXPECT_TRUE(colour_matches(image, s.at, s.colour)) << index << " " << s.what << " "
                                                         << pixel(image, s.at).name().toStdString();
    }
  }
}

TEST(TimelineScreenshot, SmallProjectMatchesItsBaseline) {
  bridge::UiGlobals& g = runtime().globals();
  load_project(g);
  g.theme_state().set_theme_index(2);
  auto view = show_page();
  const BaselineResult r =
      compare_with_baseline(grab(*view), QStringLiteral(VELMORA_TIMELINE_TEST_DIR "/baselines/timeline_body_dark_blue.png"));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST(TimelineAccessibility, ClipsRulerAndLabelsAreExposed) {
  bridge::UiGlobals& g = runtime().globals();
  load_project(g);
  auto view = show_page();
  const std::vector<AccessibleNode> nodes = accessibility_walk(*view);
  EXPECT_EQ(find_nodes(nodes, QAccessible::Slider, QStringLiteral("Playhead")).size(), 1u);
  for (const char* clip : {"v1", "v2", "t1", "a1", "a2"}) {
    EXPECT_EQ(find_nodes(nodes, QAccessible::Button, QString::fromLatin1(clip)).size(), 1u) << clip;
  }
  EXPECT_FALSE(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("00:02")).empty());
  // The toolbar's captions are texts, its zoom control a slider.
  for (const char* caption : {"Undo", "Split", "Marker", "Loop", "H-M", "Fit", "\u2212", "+"}) {
    EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QString::fromUtf8(caption)).size(), 1u) << caption;
  }
  EXPECT_EQ(find_nodes(nodes, QAccessible::Slider, QStringLiteral("Zoom")).size(), 1u);
}

}  // namespace
}  // namespace velmora::ui_testing
