#include <gtest/gtest.h>

#include <algorithm>

#include "velmora/core/frame_sink.hpp"
#include "velmora/core/image.hpp"

namespace velmora::core {
namespace {

TEST(RgbaImageZeroed, SizesAndZeroes) {
  const auto empty = rgba_image_zeroed(0, 1080);
  EXPECT_EQ(empty.width, 0u);
  EXPECT_EQ(empty.height, 1080u);
  EXPECT_TRUE(empty.pixels.empty());

  const auto hd = rgba_image_zeroed(1920, 1080);
  EXPECT_EQ(hd.pixels.size(), 8'294'400u);
  EXPECT_TRUE(std::all_of(hd.pixels.begin(), hd.pixels.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(QuarterTurns, Table) {
  const std::pair<std::int32_t, std::uint8_t> cases[] = {
      {0, 0}, {90, 1}, {180, 2}, {270, 3}, {-90, 3}, {450, 1}, {360, 0}, {45, 255}, {-180, 2}, {-450, 3},
  };
  for (const auto& [degrees, want] : cases) EXPECT_EQ(quarter_turns_from_degrees(degrees), want) << degrees;
}

TEST(CodecErrors, DisplayTexts) {
  EXPECT_EQ(DecodeError::open("x").display(), "failed to open source: x");
  EXPECT_EQ(DecodeError::io("x").display(), "source i/o error: x");
  EXPECT_EQ(DecodeError::decode("x").display(), "decode failed: x");
  EXPECT_EQ(DecodeError::seek("x").display(), "seek failed: x");
  EXPECT_EQ(DecodeError::unsupported("x").display(), "unsupported: x");
  EXPECT_EQ(EncodeError::start("y").display(), "failed to start encoder: y");
  EXPECT_EQ(EncodeError::encode("y").display(), "encode failed: y");
  EXPECT_EQ(EncodeError::unsupported("y").display(), "unsupported: y");
}

TEST(FrameSink, AllocateHandsOutZeroedBytesOfTheFrame) {
  RgbaFrameSink sink;
  sink.allocate(2, 2)[0] = 7;
  const auto bytes = sink.allocate(1920, 1080);
  EXPECT_EQ(bytes.size(), 8'294'400u);
  EXPECT_EQ(sink.bytes, std::vector<std::uint8_t>(8'294'400u, 0));
  EXPECT_EQ(sink.width, 1920u);
  EXPECT_EQ(sink.height, 1080u);
}

}  // namespace
}  // namespace velmora::core
