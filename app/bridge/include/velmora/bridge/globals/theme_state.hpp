#pragma once
// ThemeState: the selected theme and its palette. The palette follows theme_index at once; every
// binding that reads a field of it re-evaluates when the theme changes.

#include <QObject>

#include "velmora/bridge/theme_palette.hpp"

namespace velmora::bridge {

class UiGlobals;

class ThemeState : public QObject {
  Q_OBJECT
  // 0 "default" (Graphite), 1 "ember", any other value "dark-blue"; set at start-up from the
  // settings, by the appearance page and by the assistant's theme tool.
  Q_PROPERTY(int theme_index READ theme_index WRITE set_theme_index NOTIFY theme_index_changed)
  Q_PROPERTY(velmora::bridge::ThemePalette palette READ palette NOTIFY palette_changed)

 public:
  // Dark blue until the settings say otherwise: the settings' own default theme.
  static constexpr int kInitialThemeIndex = 2;

  explicit ThemeState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  int theme_index() const { return theme_index_; }
  void set_theme_index(int index);
  ThemePalette palette() const { return ThemePalette(rules::theme_variant(theme_index_)); }

 Q_SIGNALS:
  void theme_index_changed();
  void palette_changed();

 private:
  UiGlobals& globals_;
  int theme_index_ = kInitialThemeIndex;
};

}  // namespace velmora::bridge
