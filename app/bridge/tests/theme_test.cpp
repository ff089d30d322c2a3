#include <QSignalSpy>
#include <gtest/gtest.h>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {
namespace {

TEST(ThemeState, ThePaletteFollowsTheIndexAndNotifiesOnlyWhenTheThemeChanges) {
  UiGlobals g;
  ThemeState& t = g.theme_state();
  QSignalSpy palette(&t, &ThemeState::palette_changed);
  EXPECT_EQ(t.palette().text_primary(), QColor(0xEE, 0xF0, 0xF4));
  t.set_theme_index(3);  // still dark blue
  EXPECT_EQ(palette.count(), 0);
  t.set_theme_index(0);
  EXPECT_EQ(palette.count(), 1);
  EXPECT_EQ(t.palette().text_primary(), QColor(Qt::white));
  EXPECT_EQ(t.palette().radius_large(), 8);
  t.set_theme_index(1);
  EXPECT_EQ(t.palette().radius_large(), 10);
  EXPECT_EQ(t.palette().theme_name(), QStringLiteral("ember"));
  EXPECT_EQ(t.palette().scrollbar_thumb(), QColor::fromRgba(0xE66B5F53));
}

TEST(ThemePalette, RoleNamesReadTheirField) {
  const ThemePalette p(rules::ThemeVariant::Graphite);
  EXPECT_EQ(p.surface_popup(), p.color_9());
  EXPECT_EQ(p.divider(), p.color_13());
  EXPECT_EQ(p.space_10(), p.length_3());
  EXPECT_EQ(p.text_body(), p.text_13_regular());
  EXPECT_EQ(p.text_body().size, 13);
  EXPECT_EQ(p.text_body().weight, 400);
  EXPECT_TRUE(ThemePalette::ui_font_family().isEmpty());
  // The palette record is readable by name, as QML reads it.
  const QMetaObject& mo = ThemePalette::staticMetaObject;
  const int accent = mo.indexOfProperty("accent");
  ASSERT_GE(accent, 0);
  EXPECT_EQ(mo.property(accent).readOnGadget(&p).value<QColor>(), QColor(0x00, 0xE5, 0xC7));
}

TEST(AppearanceState, BrushesFollowTheColourScheme) {
  UiGlobals g;
  AppearanceState& a = g.appearance_state();
  int scheme = AppearanceState::Light;
  a.set_scheme_source([&] { return scheme; });
  QSignalSpy brushes(&a, &AppearanceState::brushes_changed);
  EXPECT_FALSE(a.dark_mode());
  EXPECT_EQ(a.text_brush(), QColor(0, 0, 0, 230));
  EXPECT_EQ(a.accent_warning_brush(), QColor(0xB8, 0x5F, 0x00));  // no accent: the base colour
  scheme = AppearanceState::Dark;
  a.refresh();
  EXPECT_TRUE(a.dark_mode());
  EXPECT_EQ(a.text_brush(), QColor(Qt::white));
  EXPECT_EQ(a.accent_warning_brush(), QColor(0xFF, 0xCD, 0x60));
  EXPECT_GE(brushes.count(), 1);
  // An unknown scheme asks the source again before deciding.
  a.set_system_color_scheme(AppearanceState::Unknown);
  EXPECT_TRUE(a.dark_mode());
}

TEST(AppearanceState, TintTakesTheAccentHueAndIsOpaque) {
  UiGlobals g;
  AppearanceState& a = g.appearance_state();
  EXPECT_EQ(a.tint_with_accent(QColor(10, 20, 30, 40)), QColor(10, 20, 30, 40));  // no accent colour
  a.set_accent_source([] { return QColor(0, 120, 215); });
  const QColor out = a.tint_with_accent(QColor(0xFF, 0xCD, 0x60, 100));
  EXPECT_EQ(out.alpha(), 255);
  EXPECT_GT(out.blue(), out.red());
}

}  // namespace
}  // namespace velmora::bridge
