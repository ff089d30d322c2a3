#include "velmora/bridge/theme_palette.hpp"

namespace velmora::bridge {

QString ThemePalette::ui_font_family() { return QString::fromUtf8(rules::kUiFontFamily); }

QString ThemePalette::mono_font_family() { return QString::fromUtf8(rules::kMonoFontFamily); }

QString ThemePalette::theme_name() const { return QString::fromUtf8(rules::theme_settings_name(variant_)); }

QColor ThemePalette::colour(rules::PaletteColour field) const {
  return QColor::fromRgba(rules::palette_colour(variant_, field));
}

double ThemePalette::length(rules::PaletteLength field) const { return rules::palette_length(variant_, field); }

ThemeTextStyle ThemePalette::style(rules::PaletteTextStyle field) {
  const rules::ThemeTextStyle s = rules::palette_text_style(field);
  ThemeTextStyle out;
  out.size = s.size;
  out.weight = s.weight;
  out.italic = s.italic;
  return out;
}

}  // namespace velmora::bridge
