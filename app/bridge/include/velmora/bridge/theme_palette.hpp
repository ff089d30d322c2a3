#pragma once
// ThemeState.palette as QML reads it: one record per theme variant with every field of the palette
// table and the role names bound to its generic fields.
//
//   color: ThemeState.palette.text_primary
//   font.pixelSize: ThemeState.palette.text_body.size

#include <QColor>
#include <QMetaType>
#include <QString>

#include "velmora/bridge/rules/palette_table.hpp"

namespace velmora::bridge {

// A text style: size in logical pixels, numeric weight (400 regular, 500 medium, 600 semibold).
struct ThemeTextStyle {
  Q_GADGET
  Q_PROPERTY(double size MEMBER size)
  Q_PROPERTY(int weight MEMBER weight)
  Q_PROPERTY(bool italic MEMBER italic)

 public:
  double size = 13;
  int weight = 400;
  bool italic = false;
  bool operator==(const ThemeTextStyle&) const = default;
};

#define VELMORA_PALETTE_COLOUR_PROPERTY(name, ...) \
  Q_PROPERTY(QColor name READ name)                \
 public:                                           \
  QColor name() const { return colour(rules::PaletteColour::name); }
#define VELMORA_PALETTE_LENGTH_PROPERTY(name, ...) \
  Q_PROPERTY(double name READ name)                \
 public:                                           \
  double name() const { return length(rules::PaletteLength::name); }
#define VELMORA_PALETTE_STYLE_PROPERTY(name, ...)   \
  Q_PROPERTY(velmora::bridge::ThemeTextStyle name READ name) \
 public:                                            \
  ThemeTextStyle name() const { return style(rules::PaletteTextStyle::name); }
#define VELMORA_PALETTE_COLOUR_ROLE(role, field) \
  Q_PROPERTY(QColor role READ role)              \
 public:                                         \
  QColor role() const { return field(); }
#define VELMORA_PALETTE_LENGTH_ROLE(role, field) \
  Q_PROPERTY(double role READ role)              \
 public:                                         \
  double role() const { return field(); }
#define VELMORA_PALETTE_STYLE_ROLE(role, field)   \
  Q_PROPERTY(velmora::bridge::ThemeTextStyle role READ role) \
 public:                                          \
  ThemeTextStyle role() const { return field(); }

class ThemePalette {
  Q_GADGET
  Q_PROPERTY(QString ui_font_family READ ui_font_family)
  Q_PROPERTY(QString mono_font_family READ mono_font_family)
  Q_PROPERTY(QString theme_name READ theme_name)
  VELMORA_PALETTE_COLOURS(VELMORA_PALETTE_COLOUR_PROPERTY)
  VELMORA_PALETTE_LENGTHS(VELMORA_PALETTE_LENGTH_PROPERTY)
  VELMORA_PALETTE_TEXT_STYLES(VELMORA_PALETTE_STYLE_PROPERTY)
  VELMORA_PALETTE_COLOUR_ROLES(VELMORA_PALETTE_COLOUR_ROLE)
  VELMORA_PALETTE_LENGTH_ROLES(VELMORA_PALETTE_LENGTH_ROLE)
  VELMORA_PALETTE_TEXT_STYLE_ROLES(VELMORA_PALETTE_STYLE_ROLE)

 public:
  ThemePalette() = default;
  explicit ThemePalette(rules::ThemeVariant variant) : variant_(variant) {}

  rules::ThemeVariant variant() const { return variant_; }
  static QString ui_font_family();
  static QString mono_font_family();
  // "default", "ember" or "dark-blue".
  QString theme_name() const;

  QColor colour(rules::PaletteColour field) const;
  double length(rules::PaletteLength field) const;
  static ThemeTextStyle style(rules::PaletteTextStyle field);

  bool operator==(const ThemePalette&) const = default;

 private:
  rules::ThemeVariant variant_ = rules::ThemeVariant::DarkBlue;
};

#undef VELMORA_PALETTE_COLOUR_PROPERTY
#undef VELMORA_PALETTE_LENGTH_PROPERTY
#undef VELMORA_PALETTE_STYLE_PROPERTY
#undef VELMORA_PALETTE_COLOUR_ROLE
#undef VELMORA_PALETTE_LENGTH_ROLE
#undef VELMORA_PALETTE_STYLE_ROLE

}  // namespace velmora::bridge
