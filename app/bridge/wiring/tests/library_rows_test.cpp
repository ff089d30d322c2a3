#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include "velmora/wiring/library_rows.hpp"

namespace velmora::wiring {
namespace {

QImage filled(QColor colour) {
  QImage image(2, 2, QImage::Format_RGBA8888);
  image.fill(colour);
  return image;
}

TEST(LibraryRows, StockRefreshKeepsTheShownThumbnailAndItsDownloadState) {
  bridge::RowModel<bridge::StockResultItem> current(nullptr);
  QAbstractItemModelTester tester(&current, QAbstractItemModelTester::FailureReportingMode::Fatal);
  bridge::StockResultItem shown;
  shown.id = "pexels:1";
  shown.thumbnail = filled(Qt::red);
  shown.has_thumbnail = true;
  shown.state = "downloading";
  shown.progress = 0.4;
  bridge::StockResultItem waiting;
  waiting.id = "pixabay:2";
  waiting.state = "downloading";  // no thumbnail yet: nothing carries over
  current.replace({shown, waiting});

  const auto rows = stock_rows({{"pixabay:2", "1920×1080", "Bo"}, {"pexels:1", "1:05", "Ann"}, {"other:3", "", ""}}, current);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].id, "pixabay:2");
  EXPECT_TRUE(rows[0].state.isEmpty());
  EXPECT_FALSE(rows[0].has_thumbnail);
  EXPECT_EQ(rows[0].detail, "1920×1080");
  EXPECT_EQ(rows[1].state, "downloading");
  EXPECT_TRUE(rows[1].has_thumbnail);
  EXPECT_EQ(rows[1].thumbnail.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(rows[1].progress, 0.0);
  EXPECT_EQ(rows[1].attribution, "Ann");
  EXPECT_TRUE(rows[2].thumbnail.isNull());
}

TEST(LibraryRows, TemplateRefreshKeepsTheThumbnailButNeverTheState) {
  bridge::RowModel<bridge::TemplateCardRow> current(nullptr);
  bridge::TemplateCardRow shown;
  shown.id = "t1";
  shown.thumbnail = filled(Qt::blue);
  shown.has_thumbnail = true;
  shown.state = "failed";
  current.replace({shown});
  const auto rows = template_rows({{"t1", "Trip", "Travel", "1:15 · 3 clips", "Ann"}, {"t2", "B", "", "", ""}}, current);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].has_thumbnail);
  EXPECT_EQ(rows[0].thumbnail.pixelColor(1, 1), QColor(Qt::blue));
  EXPECT_TRUE(rows[0].state.isEmpty());
  EXPECT_EQ(rows[0].meta, "1:15 · 3 clips");
  EXPECT_FALSE(rows[1].has_thumbnail);
}

TEST(LibraryRows, BuiltInStickersInCatalogueOrderWithTheirFirstFrames) {
  const auto rows = built_in_sticker_rows();
  ASSERT_EQ(rows.size(), 8);
  const char* ids[] = {"heart", "star", "smiley", "bolt", "bubble", "flower", "star_spin", "heart_beat"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rows[i].id, ids[i]);
    EXPECT_FALSE(rows[i].image.isNull()) << ids[i];
  }
  EXPECT_EQ(rows[0].name, "Heart");
  EXPECT_EQ(rows[0].image.size(), QSize(256, 256));
  EXPECT_EQ(rows[6].image.size(), QSize(128, 128));
  const std::uint8_t garbage[] = {1, 2, 3, 4};
  EXPECT_FALSE(sticker_preview_image(garbage).has_value());
}

}  // namespace
}  // namespace velmora::wiring
