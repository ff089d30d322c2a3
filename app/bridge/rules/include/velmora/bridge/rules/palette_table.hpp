#pragma once
// The theme palette: one table, three columns (Graphite, Ember, Dark blue). Every component takes
// its colours, lengths and text styles from here through ThemeState.palette, so a theme switch
// re-colours the whole window at once.
//
// The table is written as X-macros so that one list drives the Qt-free lookup below and the
// palette record that QML reads (bridge/theme_palette.hpp). Colours are 0xAARRGGBB.
//
// Fields with generic names (color_N, length_N) are what most components bind to; the role
// table at the end gives the readable name other components use for each of them.

#include <cstdint>
#include <string_view>

// X(name, graphite, ember, dark_blue)
#define VELMORA_PALETTE_COLOURS(X)                                   \
  X(accent, 0xFF00E5C7u, 0xFFFFB454u, 0xFFD4A017u)                   \
  X(accent_alt, 0xFF00A3FFu, 0xFFFF5E3Du, 0xFF5B8DEFu)               \
  X(accent_bright, 0xFF2BEFD6u, 0xFFFFC878u, 0xFFE6B422u)            \
  X(accent_contrast, 0xFF0A0A0Au, 0xFF221405u, 0xFF0D0F14u)          \
  X(text_primary, 0xFFFFFFFFu, 0xFFF4EDE3u, 0xFFEEF0F4u)             \
  X(text_secondary, 0xFFA3A3A3u, 0xFFB0A395u, 0xFF9AA3B5u)           \
  X(text_muted, 0xFF737373u, 0xFF7C7164u, 0xFF5C6578u)               \
  X(danger, 0xFFFF6B6Bu, 0xFFFF7A6Bu, 0xFFFF6B6Bu)                   \
  X(splitter, 0xFF141414u, 0xFF191512u, 0xFF12161Fu)                 \
  X(splitter_hover, 0xFF141414u, 0xFF191512u, 0xFF1C2230u)           \
  X(scrollbar_thumb, 0xE6636363u, 0xE66B5F53u, 0xE65C6578u)          \
  X(scrollbar_thumb_hover, 0xFF7A7A7Au, 0xFF837567u, 0xFF748099u)    \
  X(scrollbar_thumb_pressed, 0xFF9A9A9Au, 0xFFA08E7Cu, 0xFF9AA3B5u)  \
  X(scrollbar_track, 0x992C2C2Eu, 0x99322A23u, 0x992A3142u)          \
  X(color_1, 0xFF141414u, 0xFF191512u, 0xFF12161Fu)                  \
  X(color_2, 0xFF1F1F1Fu, 0xFF2A221Cu, 0xFF151A26u)                  \
  X(color_3, 0x45329285u, 0x45FFB454u, 0x45D4A017u)                  \
  X(color_4, 0x44FFFFFFu, 0x44F4EDE3u, 0x44EEF0F4u)                  \
  X(color_5, 0xFF3A3A3Au, 0xFF3D342Cu, 0xFF2A3142u)                  \
  X(color_6, 0x10FFFFFFu, 0x10F4EDE3u, 0x10EEF0F4u)                  \
  X(color_7, 0x1CFFFFFFu, 0x1CF4EDE3u, 0x1CEEF0F4u)                  \
  X(color_8, 0x2400E5C7u, 0x24FFB454u, 0xFF12161Fu)                  \
  X(color_9, 0xFF262626u, 0xFF241E19u, 0xFF1A2030u)                  \
  X(color_10, 0xFF303030u, 0xFF2E2620u, 0xFF222A3Au)                 \
  X(color_11, 0xFF141414u, 0xFF191512u, 0xFF12161Fu)                 \
  X(color_12, 0xFF000000u, 0xFF0B0908u, 0xFF080B12u)                 \
  X(color_13, 0xFF161616u, 0xFF1E1915u, 0xFF12161Fu)                 \
  X(color_14, 0xFF292929u, 0xFF272019u, 0xFF161C28u)                 \
  X(color_15, 0xFF373737u, 0xFF3A3128u, 0xFF252D3Du)

// X(name, graphite, ember, dark_blue), logical pixels
#define VELMORA_PALETTE_LENGTHS(X)            \
  X(radius_large, 8, 10, 8)                   \
  X(radius_medium, 6, 7, 6)                   \
  X(radius_medium_b, 6, 7, 6)                 \
  X(radius_small, 3, 4, 3)                    \
  X(radius_none, 0, 0, 0)                     \
  X(side_panel_min_width, 350, 350, 350)      \
  X(side_panel_max_width, 800, 800, 800)      \
  X(timeline_min_height, 280, 280, 280)       \
  X(timeline_max_height, 800, 800, 800)       \
  X(splitter_thickness, 5, 5, 5)              \
  X(length_1, 40, 40, 40)                     \
  X(length_2, 16, 16, 16)                     \
  X(length_3, 10, 10, 10)                     \
  X(length_4, 0, 0, 0)                        \
  X(length_5, 8, 8, 8)                        \
  X(length_6, 24, 24, 24)                     \
  X(length_7, 4, 4, 4)                        \
  X(length_8, 30, 30, 30)                     \
  X(length_9, 1, 1, 1)                        \
  X(length_10, 3, 3, 3)                       \
  X(length_11, 2, 2, 2)                       \
  X(scrollbar_thickness, 10, 10, 10)          \
  X(scrollbar_inset, 2, 2, 2)                 \
  X(scrollbar_min_thumb, 24, 24, 24)          \
  X(scrollbar_radius, 1, 1, 1)                \
  X(length_12, 58, 58, 58)                    \
  X(length_13, 4, 4, 4)                       \
  X(length_14, 60, 60, 60)

// X(name, size in logical pixels, weight); upright in every theme
#define VELMORA_PALETTE_TEXT_STYLES(X) \
  X(text_13_regular, 13, 400)          \
  X(text_11_regular, 11, 400)          \
  X(text_15_semibold, 15, 600)         \
  X(text_13_semibold, 13, 600)         \
  X(text_12_medium, 12, 500)           \
  X(text_12_regular, 12, 400)

// Readable names for generic fields: X(role, field)
#define VELMORA_PALETTE_COLOUR_ROLES(X)  \
  X(surface_card, color_1)               \
  X(card_border, color_3)                \
  X(border_color, color_4)               \
  X(control_disabled, color_5)           \
  X(ghost_fill, color_6)                 \
  X(ghost_fill_hover, color_7)           \
  X(accent_soft, color_8)                \
  X(surface_popup, color_9)              \
  X(hint_bar_color, color_10)            \
  X(tile_background, color_12)           \
  X(surface_media, color_12)             \
  X(divider, color_13)                   \
  X(surface_raised, color_14)

#define VELMORA_PALETTE_LENGTH_ROLES(X) \
  X(bar_height, length_1)               \
  X(space_16, length_2)                 \
  X(space_10, length_3)                 \
  X(space_none, length_4)               \
  X(space_8, length_5)                  \
  X(space_24, length_6)                 \
  X(space_4, length_7)                  \
  X(hairline, length_9)                 \
  X(header_inset, length_11)            \
  X(clip_height, length_12)             \
  X(clip_radius, length_13)

#define VELMORA_PALETTE_TEXT_STYLE_ROLES(X) \
  X(text_body, text_13_regular)             \
  X(text_small, text_11_regular)            \
  X(text_title, text_15_semibold)           \
  X(text_body_strong, text_13_semibold)     \
  X(text_label, text_12_medium)             \
  X(text_caption, text_12_regular)

namespace velmora::bridge::rules {

// Empty: the platform's default interface font.
inline constexpr std::string_view kUiFontFamily = "";
inline constexpr std::string_view kMonoFontFamily = "monospace";

enum class ThemeVariant : std::uint8_t { Graphite, Ember, DarkBlue };

#define VELMORA_PALETTE_ENUM_ENTRY(name, ...) name,
enum class PaletteColour : std::uint8_t { VELMORA_PALETTE_COLOURS(VELMORA_PALETTE_ENUM_ENTRY) };
enum class PaletteLength : std::uint8_t { VELMORA_PALETTE_LENGTHS(VELMORA_PALETTE_ENUM_ENTRY) };
enum class PaletteTextStyle : std::uint8_t { VELMORA_PALETTE_TEXT_STYLES(VELMORA_PALETTE_ENUM_ENTRY) };
#undef VELMORA_PALETTE_ENUM_ENTRY

struct ThemeTextStyle {
  double size = 13;
  int weight = 400;
  bool italic = false;
  bool operator==(const ThemeTextStyle&) const = default;
};

// The palette variant of a theme index: 0 Graphite, 1 Ember, any other value Dark blue. The
// index is compared as a floating-point number with a tolerance of 0.000001, as the settings and
// the assistant's theme tool may hand in any integer.
ThemeVariant theme_variant(int theme_index) noexcept;

// "default", "ember" or "dark-blue": the settings value and the assistant's state report.
std::string_view theme_settings_name(ThemeVariant variant) noexcept;

std::uint32_t palette_colour(ThemeVariant variant, PaletteColour field) noexcept;
double palette_length(ThemeVariant variant, PaletteLength field) noexcept;
ThemeTextStyle palette_text_style(PaletteTextStyle field) noexcept;

}  // namespace velmora::bridge::rules
