#include "video_info.hpp"

#include <gtest/gtest.h>

namespace velmora::media {
namespace {

TEST(ColourTags, MappedFromTheStreamDescription) {
  struct Case {
    AVColorRange range;
    AVColorTransferCharacteristic transfer;
    AVColorSpace matrix;
    AVColorPrimaries primaries;
    ColourTags expected;
  };
  const Case cases[] = {
      {AVCOL_RANGE_UNSPECIFIED, AVCOL_TRC_UNSPECIFIED, AVCOL_SPC_UNSPECIFIED, AVCOL_PRI_UNSPECIFIED, {false, 0, 0, 0}},
      {AVCOL_RANGE_MPEG, AVCOL_TRC_BT709, AVCOL_SPC_BT709, AVCOL_PRI_BT709, {false, 0, 0, 0}},
      {AVCOL_RANGE_JPEG, AVCOL_TRC_IEC61966_2_1, AVCOL_SPC_SMPTE170M, AVCOL_PRI_SMPTE170M, {true, 1, 1, 1}},
      {AVCOL_RANGE_JPEG, AVCOL_TRC_SMPTE2084, AVCOL_SPC_BT2020_NCL, AVCOL_PRI_BT2020, {true, 2, 2, 3}},
      {AVCOL_RANGE_MPEG, AVCOL_TRC_ARIB_STD_B67, AVCOL_SPC_BT2020_CL, AVCOL_PRI_BT470BG, {false, 3, 2, 2}},
      {AVCOL_RANGE_MPEG, AVCOL_TRC_GAMMA22, AVCOL_SPC_SMPTE240M, AVCOL_PRI_SMPTE432, {false, 4, 4, 4}},
      {AVCOL_RANGE_MPEG, AVCOL_TRC_SMPTE170M, AVCOL_SPC_BT470BG, AVCOL_PRI_BT470M, {false, 0, 1, 5}},
      {AVCOL_RANGE_MPEG, AVCOL_TRC_LINEAR, AVCOL_SPC_RGB, AVCOL_PRI_FILM, {false, 4, 4, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(colour_tags_from(c.range, c.transfer, c.matrix, c.primaries), c.expected)
        << c.range << " " << c.transfer << " " << c.matrix << " " << c.primaries;
  }
}

TEST(VisibleRectangle, CropInsideTheCodedPictureElseTheWholePicture) {
  EXPECT_EQ(visible_rect(1920, 1088, 0, 0, 0, 8), (VisibleRect{0, 0, 1920, 1080}));
  EXPECT_EQ(visible_rect(64, 48, 2, 4, 2, 8), (VisibleRect{2, 4, 60, 36}));
  EXPECT_EQ(visible_rect(64, 48, 70, 0, 0, 0), (VisibleRect{0, 0, 64, 48}));  // nothing left
  EXPECT_EQ(visible_rect(64, 48, 0, 0, 64, 0), (VisibleRect{0, 0, 64, 48}));
}

}  // namespace
}  // namespace velmora::media
