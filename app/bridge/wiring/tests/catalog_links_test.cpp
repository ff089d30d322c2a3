#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include "velmora/wiring/catalog_links.hpp"

namespace velmora::wiring {
namespace {

TEST(CatalogLinks, RowsReplaceTheListKeepTheOrderAndClearTheMessage) {
  bridge::UiGlobals g;
  QAbstractItemModelTester tester(g.text_presets_state().text_preset_rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  TextPresetsLink presets(g);
  presets.set_catalog_status("loading", "");
  EXPECT_EQ(g.text_presets_state().text_preset_state(), "loading");
  presets.set_catalog_rows({{"b", "Bold", "Aa", {255, 136, 0, 255}, true}, {"a", "Plain", "Plain", {1, 2, 3, 4}, false}},
                           "results");
  auto* rows = g.text_presets_state().text_preset_rows();
  ASSERT_EQ(rows->count(), 2);
  EXPECT_EQ(rows->at(0).id, "b");
  EXPECT_EQ(rows->at(0).label, "Aa");
  EXPECT_EQ(rows->at(0).fill, QColor(255, 136, 0, 255));
  EXPECT_TRUE(rows->at(0).animated);
  EXPECT_EQ(rows->at(1).fill, QColor(1, 2, 3, 4));
  EXPECT_FALSE(rows->at(1).animated);
  // An error after a load keeps the rows and shows the message; the next load clears it.
  presets.set_catalog_status("error", "The preset catalog is busy — try again in a moment.");
  EXPECT_EQ(rows->count(), 2);
  EXPECT_EQ(g.text_presets_state().text_preset_state(), "error");
  EXPECT_EQ(g.text_presets_state().text_preset_message(), "The preset catalog is busy — try again in a moment.");
  presets.set_catalog_rows({}, "empty");
  EXPECT_EQ(rows->count(), 0);
  EXPECT_EQ(g.text_presets_state().text_preset_state(), "empty");
  EXPECT_TRUE(g.text_presets_state().text_preset_message().isEmpty());
}

TEST(CatalogLinks, EachCatalogueWritesItsOwnGlobal) {
  bridge::UiGlobals g;
  LutCatalogLink luts(g);
  luts.set_catalog_rows({{"warm", "Warm"}}, "results");
  EXPECT_EQ(g.inspector_state().lut_rows()->at(0).name, "Warm");
  EXPECT_EQ(g.inspector_state().lut_catalogue_state(), "results");
  luts.set_catalog_status("error", "Couldn't reach the LUT catalog — check your connection.");
  EXPECT_EQ(g.inspector_state().lut_catalogue_message(), "Couldn't reach the LUT catalog — check your connection.");

  LottieStickersLink lottie(g);
  auto picture = std::make_shared<const core::RgbaImage>(core::RgbaImage{std::vector<std::uint8_t>(2 * 1 * 4, 200), 2, 1});
  lottie.set_catalog_rows({{"l1", "Wave", picture}, {"l2", "No frame", nullptr}}, "results");
  auto* stickers = g.lottie_stickers_state().sticker_rows();
  ASSERT_EQ(stickers->count(), 2);
  EXPECT_EQ(stickers->at(0).image.size(), QSize(2, 1));
  EXPECT_EQ(stickers->at(0).image.pixelColor(1, 0), QColor(200, 200, 200, 200));
  EXPECT_TRUE(stickers->at(1).image.isNull());  // no preview: a row without a picture
  EXPECT_EQ(g.lottie_stickers_state().sticker_catalogue_state(), "results");
  EXPECT_EQ(g.sound_effects_state().sfx_catalogue_state(), "idle");  // untouched
}

TEST(CatalogLinks, SoundEffectRowsStartFreshAndDownloadsPatchOneRow) {
  bridge::UiGlobals g;
  QAbstractItemModelTester tester(g.sound_effects_state().sfx_rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  SoundEffectsLink sfx(g);
  sfx.set_catalog_rows({{"s1", "Whoosh", "0:04", "CC0 · Ann"}, {"s2", "Pop", "", ""}}, "results");
  auto* rows = g.sound_effects_state().sfx_rows();
  ASSERT_EQ(rows->count(), 2);
  EXPECT_EQ(rows->at(0).duration, "0:04");
  EXPECT_EQ(rows->at(0).detail, "CC0 · Ann");
  EXPECT_TRUE(rows->at(0).state.isEmpty());
  EXPECT_EQ(rows->at(0).progress, 0.0);
  EXPECT_EQ(sfx.row_id(1), "s2");
  EXPECT_FALSE(sfx.row_id(2).has_value());
  sfx.set_row_state(1, "downloading");
  sfx.set_row_progress(1, 0.5F);
  EXPECT_EQ(rows->at(1).state, "downloading");
  EXPECT_EQ(rows->at(1).progress, 0.5);
  EXPECT_EQ(rows->at(1).name, "Pop");  // the other fields stay
  EXPECT_TRUE(rows->at(0).state.isEmpty());
  sfx.set_row_state(1, "failed");
  sfx.set_row_state(1, "imported");  // no transition check
  EXPECT_EQ(rows->at(1).state, "imported");
  sfx.set_row_state(7, "failed");  // past the list: nothing
  sfx.set_row_progress(7, 1.0F);
  EXPECT_EQ(rows->count(), 2);
  // A reload replaces the list: the imported row starts fresh.
  sfx.set_catalog_rows({{"s2", "Pop", "", ""}}, "results");
  EXPECT_TRUE(rows->at(0).state.isEmpty());
}

}  // namespace
}  // namespace velmora::wiring
