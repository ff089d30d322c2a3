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
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/library/strips.hpp"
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

// Stand-in strip pictures, one 64 px tile per 64 px of block: frames in a vertical gradient and a
// waveform drawn by the strip worker's own tile painter from a made-up swell.
QVariantList stand_in_tiles(bool waveform) {
  QImage picture;
  if (waveform) {
    std::vector<float> peaks(200);
    for (std::size_t i = 0; i < peaks.size(); ++i) peaks[i] = 0.2F + 0.6F * static_cast<float>(i % 50) / 50.0F;
    const core::RgbaImage tile = library::render_waveform_tile(peaks, 100.0, 0.0, 2.0, 256, 112);
    picture = QImage(tile.pixels.data(), 256, 112, QImage::Format_RGBA8888).copy();
  } else {
    picture = QImage(256, 128, QImage::Format_RGBA8888);
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 256; ++x) picture.setPixelColor(x, y, QColor(40 + y, 90 + y / 2, 140, 255));
    }
  }
  QVariantList tiles;
  for (int i = 0; i < 20; ++i) {
    bridge::TimelineStripTile t;
    t.image = picture;
    t.x = 64.0 * i;
    t.width = 64;
    tiles.append(QVariant::fromValue(t));
  }
  return tiles;
}

// A selected sound clip with fades and its handles, a video clip with frames, a waveform band
// and speed and duration badges, a muted clip and one at half volume.
void load_decorated_project(bridge::UiGlobals& g) {
  auto media_clip = [](const char* id, int start, int length, QVariantMap extra) {
    QVariantMap c = clip(id, start, length);
    c.insert({{"rate_num", 30}, {"rate_den", 1}, {"has_audio", true}});
    c.insert(extra);
    return c;
  };
  const QVariantMap project{
      {"rate_num", 30},
      {"rate_den", 1},
      {"tracks",
       QVariantList{track("3", 0, "#4a6fa5",
                          {media_clip("v1", 0, 150, {{"media_id", "7"}, {"speed_label", "2x"}, {"duration_label", "00:05"}})}),
                    track("1", 1, "#c99846",
                          {media_clip("a1", 0, 120, {{"media_id", "8"}, {"fade_in", 1.0}, {"fade_out", 0.75}}),
                           media_clip("a2", 130, 60, {{"media_id", "8"}, {"volume", 0.0}}),
                           media_clip("a3", 200, 90, {{"media_id", "8"}, {"volume", 0.5}})})}}};
  g.project_state().set_timeline(timeline_from_description(project));
  g.timeline_state().set_selected_ids({QStringLiteral("a1")});
  g.timeline_state().set_selected_track_id(QStringLiteral("1"));
  g.timeline_state().set_selected_clip_id(QStringLiteral("a1"));
  g.timeline_state().set_playhead(250);
  g.timeline_state().set_in_mark(30);
  g.timeline_state().set_out_mark(120);
  g.filmstrip_state().filmstrip_tiles_handler.install(
      [](const QString&, double, int, int, int, double, double, int, int) { return stand_in_tiles(false); });
  g.filmstrip_state().waveform_tiles_handler.install(
      [](const QString&, double, int, int, int, double, double, int, int) { return stand_in_tiles(true); });
}

TEST(TimelineScreenshot, ClipStripsFadesAndBadgesMatchTheirBaseline) {
  bridge::UiGlobals& g = runtime().globals();
  load_decorated_project(g);
  g.theme_state().set_theme_index(0);
  auto view = show_page();
  const QImage image = grab(*view);
  // Frames cover the video clip, the waveform the sound clip: neither shows its track colour.
  EXPECT_FALSE(colour_matches(image, {160 + 200, 140 + 25}, QColor("#4a6fa5")));
  EXPECT_FALSE(colour_matches(image, {160 + 200, 208 + 40}, QColor("#c99846")));
  const BaselineResult r =
      compare_with_baseline(image, QStringLiteral(VELMORA_TIMELINE_TEST_DIR "/baselines/timeline_clip_decorations.png"));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  g.filmstrip_state().filmstrip_tiles_handler.install(nullptr);
  g.filmstrip_state().waveform_tiles_handler.install(nullptr);
  g.timeline_state().set_selected_ids({});
  g.timeline_state().set_selected_track_id({});
  g.timeline_state().set_selected_clip_id({});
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
