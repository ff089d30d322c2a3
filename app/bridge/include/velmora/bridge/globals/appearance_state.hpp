#pragma once
// AppearanceState (private to the UI): the window's colour scheme, whether it is dark, and two
// colours derived from it. The toolkit's own style palette stays Qt's.
//
// Qt 6.4 reports neither a colour scheme nor an accent colour: the scheme is read from the
// application palette (light text on a darker window is dark), and the accent colour is
// transparent unless a source is installed, so tint_with_accent leaves colours unchanged.

#include <QColor>
#include <QObject>
#include <functional>

namespace velmora::bridge {

class UiGlobals;

class AppearanceState : public QObject {
  Q_OBJECT
  // 0 unknown, 1 light, 2 dark (the numbering of Qt::ColorScheme in later Qt versions).
  Q_PROPERTY(int system_color_scheme READ system_color_scheme WRITE set_system_color_scheme NOTIFY
                 system_color_scheme_changed)
  Q_PROPERTY(bool dark_mode READ dark_mode NOTIFY brushes_changed)
  // White while dark, else black with alpha 230.
  Q_PROPERTY(QColor text_brush READ text_brush NOTIFY brushes_changed)
  // tint_with_accent of #FFCD60 while dark, of #B85F00 otherwise.
  Q_PROPERTY(QColor accent_warning_brush READ accent_warning_brush NOTIFY brushes_changed)

 public:
  enum ColorScheme : int { Unknown = 0, Light = 1, Dark = 2 };
  using SchemeSource = std::function<int()>;
  using AccentSource = std::function<QColor()>;

  explicit AppearanceState(UiGlobals& globals);
  UiGlobals& globals() const { return globals_; }

  int system_color_scheme() const { return scheme_; }
  void set_system_color_scheme(int scheme);
  bool dark_mode() const;
  QColor text_brush() const;
  QColor accent_warning_brush() const;

  // The base colour's OKLCH lightness with the accent's chroma and hue, opaque; the base unchanged
  // while the accent colour is transparent.
  Q_INVOKABLE QColor tint_with_accent(const QColor& base) const;

  // Where the scheme and the accent colour come from; tests install their own.
  void set_scheme_source(SchemeSource source);
  void set_accent_source(AccentSource source);
  // Reads the scheme and the accent colour again (the platform's settings changed).
  Q_INVOKABLE void refresh();

 Q_SIGNALS:
  void system_color_scheme_changed();
  void brushes_changed();

 private:
  UiGlobals& globals_;
  SchemeSource scheme_source_;
  AccentSource accent_source_;
  int scheme_ = Unknown;
};

}  // namespace velmora::bridge
