#include "velmora/media/yuv.hpp"

#include <gtest/gtest.h>

namespace velmora::media {
namespace {

std::vector<std::uint8_t> solid(std::uint32_t w, std::uint32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px;
  for (std::uint32_t i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
  return px;
}

TEST(RgbaToNv12, KnownColoursInBothStandards) {
  struct Case {
    std::uint8_t r, g, b;
    bool bt709;
    std::uint8_t y, u, v;
  };
  const Case cases[] = {
      {0, 0, 0, true, 16, 128, 128},      {255, 255, 255, true, 235, 128, 128},
      {255, 255, 255, false, 235, 128, 128}, {255, 0, 0, true, 63, 102, 240},
      {255, 0, 0, false, 82, 90, 240},    {255, 255, 0, true, 219, 15, 138},
      {128, 128, 128, true, 126, 128, 128},
  };
  for (const auto& c : cases) {
    const auto out = rgba_to_nv12(solid(2, 2, c.r, c.g, c.b), 2, 2, 8, c.bt709);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], c.y) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " bt709=" << c.bt709;
    EXPECT_EQ(out[3], c.y);
    EXPECT_EQ(out[4], c.u) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " bt709=" << c.bt709;
    EXPECT_EQ(out[5], c.v) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " bt709=" << c.bt709;
  }
  // Yellow's U with BT.601 is one above the BT.709 minimum.
  EXPECT_EQ(rgba_to_nv12(solid(2, 2, 255, 255, 0), 2, 2, 8, false)[4], 16);
}

TEST(RgbaToNv12, ChromaComesFromTheAveragedBlock) {
  // Red, green, blue and white: the average (127, 127, 127) after truncation is grey.
  const std::vector<std::uint8_t> px{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const auto out = rgba_to_nv12(px, 2, 2, 8, true);
  EXPECT_EQ(out[4], 128);
  EXPECT_EQ(out[5], 128);
  // Per-pixel luma stays per pixel.
  EXPECT_EQ(out[0], 63);
  EXPECT_EQ(out[3], 235);
}

TEST(RgbaToNv12, OddSizesDropTheLastColumnAndRowAndStrideSkipsPadding) {
  // 3 × 3 with a 16-byte stride: the third pixel of each row and the padding are never read.
  std::vector<std::uint8_t> px(16 * 3, 0);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      const bool used = row < 2 && col < 2;
      for (int k = 0; k < 3; ++k) px[static_cast<std::size_t>(row * 16 + col * 4 + k)] = used ? 255 : 0;
    }
  }
  const auto out = rgba_to_nv12(px, 3, 3, 16, true);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{235, 235, 235, 235, 128, 128}));
}

}  // namespace
}  // namespace velmora::media
