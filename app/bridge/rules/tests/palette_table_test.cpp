#include "velmora/bridge/rules/palette_table.hpp"

#include <gtest/gtest.h>

namespace velmora::bridge::rules {
namespace {

using V = ThemeVariant;

TEST(ThemeVariant, IndexZeroAndOneNameTheirThemesAndEveryOtherValueIsDarkBlue) {
  struct Case {
    int index;
    ThemeVariant variant;
    const char* settings_name;
  };
  for (const Case& c : {Case{0, V::Graphite, "default"}, Case{1, V::Ember, "ember"}, Case{2, V::DarkBlue, "dark-blue"},
                        Case{3, V::DarkBlue, "dark-blue"}, Case{-1, V::DarkBlue, "dark-blue"},
                        Case{2147483647, V::DarkBlue, "dark-blue"}}) {
    EXPECT_EQ(theme_variant(c.index), c.variant) << c.index;
    EXPECT_EQ(theme_settings_name(theme_variant(c.index)), c.settings_name) << c.index;
  }
}

TEST(PaletteTable, ColoursOfEachThemeAsTheTableGivesThem) {
  struct Case {
    PaletteColour field;
    std::uint32_t graphite, ember, dark_blue;
  };
  for (const Case& c : {
           Case{PaletteColour::text_primary, 0xFFFFFFFF, 0xFFF4EDE3, 0xFFEEF0F4},
           Case{PaletteColour::accent, 0xFF00E5C7, 0xFFFFB454, 0xFFD4A017},
           Case{PaletteColour::scrollbar_thumb, 0xE6636363, 0xE66B5F53, 0xE65C6578},
           Case{PaletteColour::scrollbar_track, 0x992C2C2E, 0x99322A23, 0x992A3142},
           // Ember and Dark blue tint color_3 with their accent; Graphite keeps its own teal.
           Case{PaletteColour::color_3, 0x45329285, 0x45FFB454, 0x45D4A017},
           // Dark blue's color_8 is opaque, not a translucent accent like the other two.
           Case{PaletteColour::color_8, 0x2400E5C7, 0x24FFB454, 0xFF12161F},
           Case{PaletteColour::color_15, 0xFF373737, 0xFF3A3128, 0xFF252D3D},
       }) {
    EXPECT_EQ(palette_colour(V::Graphite, c.field), c.graphite);
    EXPECT_EQ(palette_colour(V::Ember, c.field), c.ember);
    EXPECT_EQ(palette_colour(V::DarkBlue, c.field), c.dark_blue);
  }
}

TEST(PaletteTable, OnlyTheRadiiDifferBetweenThemesAmongTheLengths) {
  EXPECT_EQ(palette_length(V::Graphite, PaletteLength::radius_large), 8);
  EXPECT_EQ(palette_length(V::Ember, PaletteLength::radius_large), 10);
  EXPECT_EQ(palette_length(V::Ember, PaletteLength::radius_small), 4);
  for (PaletteLength f : {PaletteLength::side_panel_min_width, PaletteLength::side_panel_max_width,
                          PaletteLength::timeline_min_height, PaletteLength::timeline_max_height,
                          PaletteLength::splitter_thickness, PaletteLength::scrollbar_thickness,
                          PaletteLength::scrollbar_inset, PaletteLength::scrollbar_min_thumb,
                          PaletteLength::scrollbar_radius}) {
    EXPECT_EQ(palette_length(V::Graphite, f), palette_length(V::Ember, f));
    EXPECT_EQ(palette_length(V::Graphite, f), palette_length(V::DarkBlue, f));
  }
  EXPECT_EQ(palette_length(V::DarkBlue, PaletteLength::scrollbar_thickness), 10);
  EXPECT_EQ(palette_length(V::DarkBlue, PaletteLength::scrollbar_min_thumb), 24);
}

TEST(PaletteTable, TextStylesAreUprightWithTheirSizeAndWeight) {
  EXPECT_EQ(palette_text_style(PaletteTextStyle::text_13_regular), (ThemeTextStyle{13, 400, false}));
  EXPECT_EQ(palette_text_style(PaletteTextStyle::text_15_semibold), (ThemeTextStyle{15, 600, false}));
  EXPECT_EQ(palette_text_style(PaletteTextStyle::text_12_medium), (ThemeTextStyle{12, 500, false}));
  EXPECT_TRUE(kUiFontFamily.empty());
  EXPECT_EQ(kMonoFontFamily, "monospace");
}

}  // namespace
}  // namespace velmora::bridge::rules
