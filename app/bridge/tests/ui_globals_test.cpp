#include "velmora/bridge/ui_globals.hpp"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace velmora::bridge {
namespace {

// In Qt 6.4 a singleton class with a default constructor gets a second, unwired instance built by
// QML; the globals must only be constructible from their record.
static_assert(!std::is_default_constructible_v<ProjectState>);
static_assert(!std::is_default_constructible_v<ThemeState>);
static_assert(!std::is_default_constructible_v<AppearanceState>);
static_assert(!std::is_default_constructible_v<LibraryBrowserState>);

TEST(UiGlobals, HoldsTheTwentyNineExportedGlobalsInSlotOrderThenTheTwoPrivateOnes) {
  UiGlobals globals;
  const auto& e = globals.entries();
  ASSERT_EQ(e.size(), 31u);
  const char* const order[] = {
      "AccountState", "AssistantState", "AiMediaState", "AppShellState", "ThemeState", "CanvasDialogState",
      "StockMediaState", "TimelineGeometry", "ProjectState", "EffectsState", "ExportDialogState", "InspectorState",
      "InspectorSecondaryState", "LottieStickersState", "TransformGeometry", "DropTargetState", "TimelineInteraction",
      "TimelineGeometryAux", "CacheSettingsState", "SoundEffectsState", "FilmstripState", "TemplatesState",
      "TextPresetsState", "TimelineState", "TimelineViewport", "PlaybackClock", "SequenceMetrics", "TimelineActions",
      "WindowChrome", "AppearanceState", "LibraryBrowserState"};
  for (std::size_t i = 0; i < e.size(); ++i) {
    EXPECT_STREQ(e[i].name, order[i]);
    EXPECT_EQ(e[i].exported, i < 29) << e[i].name;
    EXPECT_EQ(e[i].object->objectName(), QString::fromLatin1(order[i]));
    // The class is the global: its name without the namespace is the singleton's name.
    EXPECT_TRUE(QString::fromLatin1(e[i].object->metaObject()->className()).endsWith(QLatin1String(order[i])));
  }
  EXPECT_EQ(globals.find(QStringLiteral("ProjectState")), &globals.project_state());
  EXPECT_EQ(globals.find(QStringLiteral("Nope")), nullptr);
}

TEST(UiGlobals, EveryMemberHasASnakeCaseNameAndEveryPropertyNotifiesOrIsConstant) {
  UiGlobals globals;
  const QRegularExpression snake(QStringLiteral("^[a-z][a-z0-9_]*$"));
  for (const auto& e : globals.entries()) {
    const QMetaObject& mo = *e.object->metaObject();
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
      const QMetaProperty p = mo.property(i);
      EXPECT_TRUE(snake.match(QString::fromLatin1(p.name())).hasMatch()) << e.name << "." << p.name();
      EXPECT_TRUE(p.hasNotifySignal() || p.isConstant()) << e.name << "." << p.name();
    }
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
      EXPECT_TRUE(snake.match(QString::fromLatin1(mo.method(i).name())).hasMatch()) << e.name << "." << mo.method(i).name().constData();
    }
  }
}

TEST(UiGlobals, StartWithTheirInitialValues) {
  UiGlobals g;
  EXPECT_TRUE(g.app_shell_state().launch_visible());
  EXPECT_TRUE(g.app_shell_state().library_visible());
  EXPECT_FALSE(g.app_shell_state().preview_maximized());
  EXPECT_EQ(g.app_shell_state().file_drag_x(), -1.0);
  EXPECT_EQ(g.theme_state().theme_index(), 2);
  EXPECT_EQ(g.theme_state().palette().theme_name(), QStringLiteral("dark-blue"));
  EXPECT_EQ(g.account_state().status(), QStringLiteral("signed-out"));
  EXPECT_EQ(g.timeline_state().in_mark(), -1);
  EXPECT_EQ(g.timeline_state().zoom(), 3.0);
  EXPECT_EQ(g.timeline_state().track_height_index(), 1);
  EXPECT_TRUE(g.timeline_state().linkage_enabled());
  EXPECT_EQ(g.timeline_actions().zoom_min(), 0.05);
  EXPECT_EQ(g.timeline_actions().zoom_max(), 40.0);
  EXPECT_EQ(g.timeline_viewport().skim_tick(), -1);
  EXPECT_EQ(g.templates_state().template_category(), QStringLiteral("all"));
  EXPECT_EQ(g.sound_effects_state().sfx_catalogue_state(), QStringLiteral("idle"));
  EXPECT_EQ(g.stock_media_state().stock_kind(), QStringLiteral("video"));
  EXPECT_EQ(g.cache_settings_state().ai_api_protocol(), QStringLiteral("chat_completions"));
  EXPECT_EQ(g.drop_target_state().preview_zoom(), 1.0);
  EXPECT_TRUE(g.assistant_state().provider_configured());
  EXPECT_EQ(g.library_browser_state().library_tab(), QStringLiteral("media"));
  EXPECT_EQ(g.timeline_viewport().move_clip_color(), QColor(Qt::transparent));
}

TEST(GlobalProperty, WritingAnEqualValueNotifiesNothing) {
  UiGlobals g;
  QSignalSpy spy(&g.timeline_state(), &TimelineState::playhead_changed);
  g.timeline_state().set_playhead(0);
  EXPECT_EQ(spy.count(), 0);
  g.timeline_state().set_playhead(12);
  g.timeline_state().set_playhead(12);
  EXPECT_EQ(spy.count(), 1);
  // Through the meta-object, as QML writes it.
  EXPECT_TRUE(g.timeline_state().setProperty("playhead", 40));
  EXPECT_EQ(g.timeline_state().playhead(), 40);
  EXPECT_EQ(spy.count(), 2);
}

TEST(GlobalProperty, ANanValueNotifiesOnEveryWrite) {
  UiGlobals g;
  QSignalSpy spy(&g.timeline_state(), &TimelineState::zoom_changed);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  g.timeline_state().set_zoom(nan);
  g.timeline_state().set_zoom(nan);
  EXPECT_EQ(spy.count(), 2);
  EXPECT_TRUE(std::isnan(g.timeline_state().zoom()));
}

TEST(GlobalCallback, WithoutAHandlerYieldsTheDefaultResultAndTheLastInstalledHandlerRuns) {
  UiGlobals g;
  EXPECT_EQ(g.sequence_metrics().format_timecode(1799, 30, 1, false), QString());
  EXPECT_EQ(g.sequence_metrics().measure(TimelineSnapshot{}), SequenceMeasure{});
  EXPECT_FALSE(g.cache_settings_state().save_settings());
  EXPECT_EQ(g.playback_clock().compute_tick(0, 0, 1000, 30, 1, 1, 1), 0);
  g.sequence_metrics().format_timecode_handler.install([](int, int, int, bool) { return QStringLiteral("first"); });
  g.sequence_metrics().format_timecode_handler.install([](int t, int, int, bool) { return QString::number(t); });
  EXPECT_EQ(g.sequence_metrics().format_timecode(1799, 30, 1, false), QStringLiteral("1799"));
}

TEST(TimelineState, SetSelectionWritesIdsThenTrackThenClip) {
  UiGlobals g;
  TimelineState& t = g.timeline_state();
  QStringList order;
  QObject::connect(&t, &TimelineState::selected_ids_changed, [&] { order << QStringLiteral("ids"); });
  QObject::connect(&t, &TimelineState::selected_track_id_changed, [&] { order << QStringLiteral("track"); });
  QObject::connect(&t, &TimelineState::selected_clip_id_changed, [&] { order << QStringLiteral("clip"); });
  TimelineSelection s;
  s.clip_id = QStringLiteral("7");
  s.track_id = QStringLiteral("2");
  s.ids = {QStringLiteral("7"), QStringLiteral("9")};
  t.set_selection(s);
  EXPECT_EQ(order, (QStringList{QStringLiteral("ids"), QStringLiteral("track"), QStringLiteral("clip")}));
  EXPECT_EQ(t.selected_ids(), s.ids);
  // An empty record clears all three, each once.
  order.clear();
  t.set_selection(TimelineSelection{});
  EXPECT_EQ(order.size(), 3);
  EXPECT_TRUE(t.selected_ids().isEmpty());
  EXPECT_TRUE(t.selected_clip_id().isEmpty());
}

TEST(ExportDialogState, ResetClearsTheJobStateButKeepsTheDestination) {
  UiGlobals g;
  ExportDialogState& x = g.export_dialog_state();
  x.set_export_destination(QStringLiteral("/videos/out.mp4"));
  x.set_export_succeeded(true);
  x.set_export_frames_done(90);
  x.set_export_frames_total(90);
  x.set_export_progress(1.0);
  x.set_export_status_text(QStringLiteral("Saved 1920×1080, 90 frames to /videos/out.mp4"));
  x.reset();
  EXPECT_FALSE(x.export_succeeded());
  EXPECT_EQ(x.export_frames_done(), 0);
  EXPECT_EQ(x.export_frames_total(), 0);
  EXPECT_EQ(x.export_progress(), 0.0);
  EXPECT_TRUE(x.export_status_text().isEmpty());
  EXPECT_EQ(x.export_destination(), QStringLiteral("/videos/out.mp4"));
}

}  // namespace
}  // namespace velmora::bridge
