#include "velmora/bridge/rules/palette_table.hpp"

#include <array>
#include <cmath>
#include <cstddef>

namespace velmora::bridge::rules {
namespace {

template <class T>
struct Column {
  T graphite;
  T ember;
  T dark_blue;
  T operator[](ThemeVariant v) const noexcept {
    switch (v) {
      case ThemeVariant::Graphite: return graphite;
      case ThemeVariant::Ember: return ember;
      case ThemeVariant::DarkBlue: break;
    }
    return dark_blue;
  }
};

#define VELMORA_PALETTE_ROW(name, a, b, c) Column<decltype(a)>{a, b, c},
constexpr std::array kColours{VELMORA_PALETTE_COLOURS(VELMORA_PALETTE_ROW)};
constexpr std::array kLengths{VELMORA_PALETTE_LENGTHS(VELMORA_PALETTE_ROW)};
#undef VELMORA_PALETTE_ROW

#define VELMORA_PALETTE_STYLE_ROW(name, size, weight) ThemeTextStyle{size, weight, false},
constexpr std::array kTextStyles{VELMORA_PALETTE_TEXT_STYLES(VELMORA_PALETTE_STYLE_ROW)};
#undef VELMORA_PALETTE_STYLE_ROW

constexpr double kIndexTolerance = 0.000001;

}  // namespace

ThemeVariant theme_variant(int theme_index) noexcept {
  const double x = static_cast<double>(theme_index);
  if (std::fabs(x) < kIndexTolerance) return ThemeVariant::Graphite;
  if (std::fabs(x - 1.0) < kIndexTolerance) return ThemeVariant::Ember;
  return ThemeVariant::DarkBlue;
}

std::string_view theme_settings_name(ThemeVariant variant) noexcept {
  switch (variant) {
    case ThemeVariant::Graphite: return "default";
    case ThemeVariant::Ember: return "ember";
    case ThemeVariant::DarkBlue: break;
  }
  return "dark-blue";
}

std::uint32_t palette_colour(ThemeVariant variant, PaletteColour field) noexcept {
  return kColours[static_cast<std::size_t>(field)][variant];
}

double palette_length(ThemeVariant variant, PaletteLength field) noexcept {
  return kLengths[static_cast<std::size_t>(field)][variant];
}

ThemeTextStyle palette_text_style(PaletteTextStyle field) noexcept {
  return kTextStyles[static_cast<std::size_t>(field)];
}

}  // namespace velmora::bridge::rules
