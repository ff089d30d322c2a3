#include "velmora/media/convert.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.hpp"
#include "velmora/media/video_decoder.hpp"

namespace velmora::media {
namespace {

using testing::fixture;

DecodedFrame first_frame(const std::string& name) {
  auto d = open_video_decoder(fixture(name), DecodeMode::Cpu);
  EXPECT_TRUE(d.has_value());
  auto f = d.value()->next_frame();
  EXPECT_TRUE(f && f.value());
  return std::move(*f.value());
}

double mean_abs_rgb_diff(const std::vector<std::uint8_t>& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i % 4 != 3) sum += std::abs(int{a[i]} - int{static_cast<std::uint8_t>(b[i])});
  }
  return sum / (static_cast<double>(a.size()) * 0.75);
}

// Decoded as ffmpeg decodes it with the same filtering (chroma centred between luma samples,
// as the compositor samples it), at the same size and scaled down.
TEST(FrameConverter, Nv12BecomesTheRgbaFfmpegShows) {
  const DecodedFrame frame = first_frame("video_only.mp4");  // 64 × 36 visible of 64 × 48
  ASSERT_TRUE(is_plain_nv12(frame));
  ASSERT_TRUE(is_bt709_limited(frame));
  FrameConverter converter;
  for (const auto& [w, h] : {std::pair{64u, 36u}, std::pair{32u, 18u}}) {
    SCOPED_TRACE(w);
    std::vector<std::uint8_t> rgba(std::size_t{w} * h * 4);
    ASSERT_TRUE(converter.to_rgba(frame, w, h, rgba).has_value());
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string reference = testing::run_capture(
        {"ffmpeg", "-v", "error", "-i", fixture("video_only.mp4"), "-frames:v", "1", "-vf",
         "scale=" + size + ":flags=bilinear+accurate_rnd+full_chroma_int:in_color_matrix=bt709:in_range=tv:"
         "out_range=pc:in_h_chr_pos=128:in_v_chr_pos=128",
         "-f", "rawvideo", "-pix_fmt", "rgba", "-"});
    EXPECT_LT(mean_abs_rgb_diff(rgba, reference), 1.0);
    for (std::size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 255);
  }
}

TEST(FrameConverter, ScaledNv12ComesFromThePoolWithTheSourceTags) {
  const DecodedFrame frame = first_frame("video_only.mp4");
  auto pool = std::make_shared<core::BytePool>(4);
  FrameConverter converter;
  const std::uint8_t* reused = nullptr;
  for (int round = 0; round < 2; ++round) {
    auto scaled = converter.to_nv12(frame, 32, 18, pool);
    ASSERT_TRUE(scaled.has_value()) << scaled.error().display();
    EXPECT_EQ(scaled->format, PixelFormat::Nv12);
    EXPECT_EQ(scaled->visible, (VisibleRect{0, 0, 32, 18}));
    EXPECT_EQ(scaled->pts, frame.pts);
    EXPECT_EQ(scaled->colour, frame.colour);
    const auto& planes = *scaled->payload.planes();
    ASSERT_EQ(planes.size(), 2u);
    EXPECT_EQ(planes[0].data.size(), 32u * 18u);
    EXPECT_EQ(planes[1].data.size(), 32u * 9u);
    if (round == 1) {
      EXPECT_EQ(planes[0].data.data(), reused);  // the first round's planes came back
    }
    reused = planes[0].data.data();
  }
  EXPECT_EQ(pool->allocations(), 2u);
}

TEST(FrameConverter, RefusesWhatOnlyTheCompositorCanDraw) {
  const DecodedFrame frame = first_frame("video_only.mp4");
  DecodedFrame rotated = frame;
  rotated.rotation = 1;
  DecodedFrame deep = first_frame("hdr10.mp4");
  DecodedFrame odd_crop = frame;
  odd_crop.visible = VisibleRect{1, 0, 62, 36};
  FrameConverter converter;
  auto pool = std::make_shared<core::BytePool>(4);
  std::vector<std::uint8_t> rgba(64 * 36 * 4);
  for (const DecodedFrame* f : {&rotated, &deep, &odd_crop}) {
    EXPECT_FALSE(is_plain_nv12(*f));
    auto r = converter.to_rgba(*f, 64, 36, rgba);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), "unsupported: the frame cannot be converted without the compositor");
    EXPECT_FALSE(converter.to_nv12(*f, 64, 36, pool).has_value());
  }
  EXPECT_FALSE(is_bt709_limited(deep));  // BT.2020, full range
}

}  // namespace
}  // namespace velmora::media
