#include "velmora/bridge/globals/appearance_state.hpp"

#include <QGuiApplication>
#include <QPalette>

#include "velmora/bridge/rules/accent_tint.hpp"

namespace velmora::bridge {
namespace {

constexpr QRgb kWarningOnDark = 0xFFFFCD60;
constexpr QRgb kWarningOnLight = 0xFFB85F00;
constexpr int kLightTextAlpha = 230;

int palette_scheme() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return AppearanceState::Unknown;
  const QPalette palette = QGuiApplication::palette();
  return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness()
             ? AppearanceState::Dark
             : AppearanceState::Light;
}

rules::Rgba8 to_rgba8(const QColor& c) {
  const QRgb v = c.rgba();
  return rules::Rgba8{static_cast<std::uint8_t>(qRed(v)), static_cast<std::uint8_t>(qGreen(v)),
                      static_cast<std::uint8_t>(qBlue(v)), static_cast<std::uint8_t>(qAlpha(v))};
}

}  // namespace

AppearanceState::AppearanceState(UiGlobals& globals)
    : globals_(globals), scheme_source_(palette_scheme), accent_source_([] { return QColor(Qt::transparent); }) {
  scheme_ = scheme_source_();
}

void AppearanceState::set_system_color_scheme(int scheme) {
  if (scheme == scheme_) return;
  scheme_ = scheme;
  Q_EMIT system_color_scheme_changed();
  Q_EMIT brushes_changed();
}

void AppearanceState::set_scheme_source(SchemeSource source) {
  scheme_source_ = std::move(source);
  refresh();
}

void AppearanceState::set_accent_source(AccentSource source) {
  accent_source_ = std::move(source);
  Q_EMIT brushes_changed();
}

void AppearanceState::refresh() {
  const int scheme = scheme_source_();
  if (scheme != scheme_) {
    set_system_color_scheme(scheme);
  } else {
    Q_EMIT brushes_changed();
  }
}

bool AppearanceState::dark_mode() const {
  // An unknown scheme asks the window once more before deciding.
  const int scheme = scheme_ != Unknown ? scheme_ : scheme_source_();
  return scheme == Dark;
}

QColor AppearanceState::text_brush() const {
  return dark_mode() ? QColor(Qt::white) : QColor(0, 0, 0, kLightTextAlpha);
}

QColor AppearanceState::accent_warning_brush() const {
  return tint_with_accent(QColor::fromRgba(dark_mode() ? kWarningOnDark : kWarningOnLight));
}

QColor AppearanceState::tint_with_accent(const QColor& base) const {
  const rules::Rgba8 out = rules::tint_with_accent(to_rgba8(base), to_rgba8(accent_source_()));
  return QColor(out.r, out.g, out.b, out.a);
}

}  // namespace velmora::bridge
