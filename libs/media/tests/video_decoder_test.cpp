#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "velmora/core/log.hpp"
#include "velmora/media/video_decoder.hpp"

namespace velmora::media {
namespace {

using core::DecodeError;
using core::Rational;
using core::RationalTime;
using testing::fixture;

std::unique_ptr<VideoDecoder> open_ok(const std::string& path, DecodeMode mode = DecodeMode::Cpu) {
  auto d = open_video_decoder(path, mode);
  EXPECT_TRUE(d.has_value()) << (d ? "" : d.error().display());
  return d ? std::move(d).value() : nullptr;
}

RationalTime frame_time(std::int64_t index) { return RationalTime(index, Rational(30, 1)); }

TEST(VideoDecoder, ReportsCodedSizeVisibleRectangleRateAndDuration) {
  auto d = open_ok(fixture("av.mp4"));
  ASSERT_TRUE(d);
  const VideoInfo& info = d->info();
  EXPECT_EQ(info.width, 64u);
  EXPECT_EQ(info.height, 48u);  // H.264 codes whole 16-row macroblocks
  EXPECT_EQ(info.display_width, 64u);
  EXPECT_EQ(info.display_height, 36u);
  EXPECT_EQ(info.frame_rate, Rational(30, 1));
  EXPECT_EQ(info.time_base, Rational(10'000'000, 1));
  EXPECT_EQ(info.format, PixelFormat::Nv12);
  EXPECT_EQ(info.rotation, 0);
  ASSERT_TRUE(info.duration.has_value());
  EXPECT_NEAR(static_cast<double>(info.duration->value), 10'000'000.0, 300'000.0);
  EXPECT_EQ(info.duration->rate, kHundredNanos);
}

TEST(VideoDecoder, DeliversEveryFrameInOrderAsNv12Planes) {
  auto d = open_ok(fixture("video_only.mp4"));
  ASSERT_TRUE(d);
  std::int64_t previous = -1;
  int count = 0;
  while (true) {
    auto f = d->next_frame();
    ASSERT_TRUE(f.has_value()) << f.error().display();
    if (!f.value()) break;
    const DecodedFrame& frame = *f.value();
    EXPECT_GT(frame.pts.value, previous);
    previous = frame.pts.value;
    if (count == 0) {
      EXPECT_EQ(frame.pts.value, 0);
      ASSERT_TRUE(frame.payload.is_cpu());
      const auto& planes = *frame.payload.planes();
      ASSERT_EQ(planes.size(), 2u);
      EXPECT_EQ(planes[0].stride, 64u);
      EXPECT_EQ(planes[0].rows, 48u);
      EXPECT_EQ(planes[0].data.size(), 64u * 48u);
      EXPECT_EQ(planes[1].rows, 24u);
      EXPECT_EQ(frame.visible, (VisibleRect{0, 0, 64, 36}));
      EXPECT_EQ(frame.format, PixelFormat::Nv12);
    }
    ++count;
  }
  EXPECT_EQ(count, 30);
  auto after = d->next_frame();
  ASSERT_TRUE(after.has_value());
  EXPECT_FALSE(after.value().has_value());
}

TEST(VideoDecoder, CodedHeight1088ShowsTheTop1080Rows) {
  auto d = open_ok(fixture("tall.mp4"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->info().height, 1088u);
  EXPECT_EQ(d->info().display_height, 1080u);
  auto f = d->next_frame();
  ASSERT_TRUE(f && f.value());
  EXPECT_EQ(f.value()->visible, (VisibleRect{0, 0, 64, 1080}));
  EXPECT_EQ(f.value()->height, 1088u);
}

TEST(VideoDecoder, OddSizesRoundTheChromaPlaneUp) {
  auto d = open_ok(fixture("odd.mkv"));
  ASSERT_TRUE(d);
  auto f = d->next_frame();
  ASSERT_TRUE(f && f.value()) << (f ? "end of stream" : f.error().display());
  const auto& planes = *f.value()->payload.planes();
  EXPECT_EQ(f.value()->width, 63u);
  EXPECT_EQ(f.value()->height, 37u);
  EXPECT_EQ(planes[0].rows, 37u);
  EXPECT_EQ(planes[1].rows, 19u);
  EXPECT_EQ(planes[1].stride, 64u);
  ASSERT_EQ(planes[1].data.size(), 64u * 19u);
  // The last chroma row holds red's chroma like the first (V well above neutral).
  EXPECT_GT(planes[1].data[18 * 64 + 1], 200);
  EXPECT_GT(planes[1].data[1], 200);
}

TEST(VideoDecoder, SizeChangeMidStreamRereadsTheInformation) {
  auto d = open_ok(fixture("size_change.mkv"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->info().display_width, 64u);
  std::vector<std::uint32_t> widths;
  while (true) {
    auto f = d->next_frame();
    ASSERT_TRUE(f.has_value()) << f.error().display();
    if (!f.value()) break;
    widths.push_back(f.value()->visible.width);
    EXPECT_EQ(f.value()->width, d->info().width);
  }
  ASSERT_EQ(widths.size(), 12u);
  EXPECT_EQ(widths.front(), 64u);
  EXPECT_EQ(widths.back(), 96u);
  EXPECT_EQ(d->info().display_width, 96u);
  EXPECT_EQ(d->info().display_height, 54u);
}

TEST(VideoDecoder, TenBitStreamsGiveP010AndTheirColourTags) {
  auto d = open_ok(fixture("hdr10.mp4"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->info().format, PixelFormat::P010);
  EXPECT_EQ(d->info().colour, (ColourTags{true, 2, 2, 3}));
  auto f = d->next_frame();
  ASSERT_TRUE(f && f.value());
  EXPECT_EQ(f.value()->format, PixelFormat::P010);
  const auto& planes = *f.value()->payload.planes();
  EXPECT_EQ(planes[0].stride, 128u);
  EXPECT_EQ(planes[0].data.size(), 128u * 48u);
  EXPECT_EQ(planes[1].data.size(), 128u * 24u);
}

TEST(VideoDecoder, RotationMetadataBecomesClockwiseQuarterTurns) {
  // ffmpeg itself shows this file turned a quarter counter-clockwise: three clockwise turns.
  auto d = open_ok(fixture("rotated.mp4"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->info().rotation, 3);
  auto f = d->next_frame();
  ASSERT_TRUE(f && f.value());
  EXPECT_EQ(f.value()->rotation, 3);
}

TEST(VideoDecoder, FrameAtFindsTheFrameForwardBackwardAndRepeated) {
  auto d = open_ok(fixture("av.mp4"));
  ASSERT_TRUE(d);
  // Forward through consecutive frames, then back, then the same time twice.
  const std::int64_t order[] = {0, 1, 2, 3, 4, 12, 13, 25, 5, 5, 29, 0};
  for (std::int64_t index : order) {
    auto f = d->frame_at(frame_time(index));
    ASSERT_TRUE(f.has_value()) << f.error().display();
    ASSERT_TRUE(f.value().has_value()) << index;
    EXPECT_EQ(core::rational_time_rescale(f.value()->pts, Rational(30, 1)), index);
  }
  auto past = d->frame_at(frame_time(45));
  ASSERT_TRUE(past.has_value());
  EXPECT_FALSE(past.value().has_value());
}

// Targets answered by the opening frame, by decoding forward past frames that are never
// converted, and by a seek all give the very picture sequential decoding gives.
TEST(VideoDecoder, FrameAtGivesTheSequentialPicturesWhateverRoadItTakes) {
  std::vector<std::vector<std::uint8_t>> sequential;
  {
    auto d = open_ok(fixture("av.mp4"));
    ASSERT_TRUE(d);
    while (true) {
      auto f = d->next_frame();
      ASSERT_TRUE(f.has_value());
      if (!f.value()) break;
      sequential.push_back(f.value()->payload.planes()->at(0).data);
    }
  }
  ASSERT_EQ(sequential.size(), 30u);
  const std::vector<std::vector<std::int64_t>> requests = {{0, 1}, {3}, {17, 18, 6}, {0}};
  for (const auto& order : requests) {
    auto d = open_ok(fixture("av.mp4"));  // fresh: it holds its opening frame
    ASSERT_TRUE(d);
    for (std::int64_t index : order) {
      SCOPED_TRACE(index);
      auto f = d->frame_at(frame_time(index));
      ASSERT_TRUE(f && f.value());
      EXPECT_EQ(f.value()->payload.planes()->at(0).data, sequential[static_cast<std::size_t>(index)]);
    }
  }
  auto d = open_ok(fixture("av.mp4"));
  auto first = d->frame_near(frame_time(0));
  ASSERT_TRUE(first && first.value());
  EXPECT_EQ(first.value()->payload.planes()->at(0).data, sequential[0]);
}

// A frame that is dropped gives its plane buffers back to the decoder, so the next frame reuses
// them instead of allocating.
TEST(VideoDecoder, DroppedFramesLendTheirPlanesToTheNextOnes) {
  auto d = open_ok(fixture("video_only.mp4"));
  ASSERT_TRUE(d);
  const std::uint8_t* luma = nullptr;
  {
    auto f = d->next_frame();
    ASSERT_TRUE(f && f.value());
    luma = f.value()->payload.planes()->at(0).data.data();
  }
  for (int i = 0; i < 5; ++i) {
    auto f = d->next_frame();
    ASSERT_TRUE(f && f.value());
    EXPECT_EQ(f.value()->payload.planes()->at(0).data.data(), luma);
  }
}

TEST(VideoDecoder, FrameNearPastTheEndGivesADecodableFrame) {
  auto d = open_ok(fixture("av.mp4"));
  ASSERT_TRUE(d);
  // Seeking lands on the key frame before the target (every 10th frame here).
  auto f = d->frame_near(frame_time(31));
  ASSERT_TRUE(f.has_value()) << f.error().display();
  ASSERT_TRUE(f.value().has_value());
  EXPECT_EQ(core::rational_time_rescale(f.value()->pts, Rational(30, 1)), 20);
  auto mid = d->frame_near(frame_time(10));
  ASSERT_TRUE(mid && mid.value());
  EXPECT_LE(core::rational_time_rescale(mid.value()->pts, Rational(30, 1)), 10);
}

TEST(VideoDecoder, GpuModeDeliversCpuPlanesAndSaysSoOnce) {
  core::LogCapture capture;
  auto d = open_ok(fixture("video_only.mp4"), DecodeMode::Gpu);
  ASSERT_TRUE(d);
  for (int i = 0; i < 3; ++i) {
    auto f = d->next_frame();
    ASSERT_TRUE(f && f.value());
    EXPECT_TRUE(f.value()->payload.is_cpu());
  }
  int fallbacks = 0;
  bool opened = false;
  for (const auto& r : capture.records()) {
    if (r.message == "zero-copy GPU output unavailable; delivering CPU planes") {
      ++fallbacks;
      EXPECT_EQ(r.target, "velmora_media::decoder");
      EXPECT_EQ(r.level, core::LogLevel::Info);
      ASSERT_EQ(r.fields.size(), 1u);
      EXPECT_EQ(r.fields[0], (std::pair<std::string, std::string>{"error", "decoder is on the software path"}));
    }
    if (r.message == "opened video decoder") {
      opened = true;
      const std::vector<std::pair<std::string, std::string>> expected{
          {"path", fixture("video_only.mp4")}, {"hardware", "false"}, {"mode", "Gpu"}, {"width", "64"},
          {"height", "48"}};
      EXPECT_EQ(r.fields, expected);
    }
  }
  EXPECT_EQ(fallbacks, 1);
  EXPECT_TRUE(opened);
}

TEST(VideoDecoder, RefusesWhatItCannotOpenWithTheFixedTexts) {
  const std::string fifo = testing::temp_path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = testing::temp_path("missing.mp4");
  struct Case {
    std::string path;
    std::string display;
  };
  const Case cases[] = {
      {missing, "failed to open source: byte-stream open failed (No such file or directory); URL open failed (No "
                "such file or directory)"},
      {fifo, "failed to open source: byte-stream open failed (not a regular file); URL open failed (not a regular "
             "file)"},
      {fixture("garbage.bin"), "unsupported: FFmpeg does not recognize this container format"},
      {fixture("cover.mp3"), "failed to open source: no video track found"},
      {std::string("bad-\xff-utf8.mp4"), "failed to open source: path is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    auto d = open_video_decoder(c.path, DecodeMode::Cpu);
    ASSERT_FALSE(d.has_value()) << c.path;
    EXPECT_EQ(d.error().display(), c.display);
  }
}

TEST(VideoDecoder, TruncatedFileEndsWithoutCrashing) {
  auto d = open_video_decoder(fixture("truncated.mp4"), DecodeMode::Cpu);
  if (!d) return;  // refusing it outright is as good as decoding part of it
  int frames = 0;
  for (int i = 0; i < 100; ++i) {
    auto f = d.value()->next_frame();
    if (!f || !f.value()) break;
    ++frames;
  }
  EXPECT_LT(frames, 100);
}

}  // namespace
}  // namespace velmora::media
