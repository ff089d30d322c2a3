#include "velmora/media/encoder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "fixtures.hpp"
#include "velmora/media/audio_reader.hpp"
#include "velmora/media/video_decoder.hpp"

namespace velmora::media {
namespace {

using core::Rational;
using core::RationalTime;
using testing::read_bytes;
using testing::temp_path;
using testing::write_bytes;

DecodedFrame rgba_frame(std::uint32_t w, std::uint32_t h, std::int64_t index, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b) {
  Plane plane{std::vector<std::uint8_t>(std::size_t{w} * h * 4), w * 4, h};
  for (std::size_t i = 0; i < plane.data.size(); i += 4) {
    plane.data[i] = r;
    plane.data[i + 1] = g;
    plane.data[i + 2] = b;
    plane.data[i + 3] = 255;
  }
  DecodedFrame f;
  f.payload = FramePayload::cpu({std::move(plane)});
  f.pts = RationalTime(index, Rational(30, 1));
  f.width = w;
  f.height = h;
  f.visible = VisibleRect{0, 0, w, h};
  f.format = PixelFormat::Rgba8;
  return f;
}

EncoderConfig config(std::uint32_t w, std::uint32_t h) {
  EncoderConfig c;
  c.width = w;
  c.height = h;
  c.frame_rate = Rational(30, 1);
  return c;
}

TEST(Mp4Encoder, BitRateFollowsSizeAndRateWithinBounds) {
  EXPECT_EQ(h264_bit_rate(1920, 1080, {30, 1}), 6'220'800u);
  EXPECT_EQ(h264_bit_rate(1280, 720, {24, 1}), 2'211'840u);
  EXPECT_EQ(h264_bit_rate(640, 360, {30, 1}), 1'000'000u);
  EXPECT_EQ(h264_bit_rate(7680, 4320, {30, 1}), 60'000'000u);
}

TEST(Mp4Encoder, AudioSamplesBecomeSixteenBit) {
  const std::pair<float, std::int16_t> cases[] = {{1.5f, 32767},  {-2.0f, -32767}, {0.5f, 16383},
                                                  {-0.5f, -16383}, {0.0f, 0},       {std::nanf(""), 0}};
  for (const auto& [in, out] : cases) EXPECT_EQ(pcm16_from_float(in), out) << in;
}

TEST(Mp4Encoder, ConfigurationFaultsAreRefusedBeforeTheFileIsTouched) {
  struct Case {
    EncoderConfig cfg;
    std::string display;
    bool old_file_survives;
  };
  EncoderConfig odd = config(1921, 1080);
  EncoderConfig zero = config(0, 36);
  EncoderConfig bad_rate = config(64, 36);
  bad_rate.frame_rate = Rational(0, 1);
  EncoderConfig silent_audio = config(64, 36);
  silent_audio.audio = AudioTrackConfig{0, 2};
  const Case cases[] = {
      {odd, "unsupported: H.264 output size must be even, got 1921x1080", true},
      {zero, "unsupported: zero output dimensions", true},
      {bad_rate, "unsupported: invalid frame rate", true},
      // Checked once the video stream is set up: the old file is gone by then.
      {silent_audio, "unsupported: invalid audio config", false},
  };
  for (const auto& c : cases) {
    const std::string path = temp_path("refused.mp4");
    write_bytes(path, {1, 2, 3});
    auto enc = open_mp4_encoder(path, c.cfg);
    ASSERT_FALSE(enc.has_value());
    EXPECT_EQ(enc.error().display(), c.display);
    EXPECT_EQ(std::filesystem::exists(path), c.old_file_survives) << c.display;
  }
}

TEST(Mp4Encoder, RefusesFramesAndBlocksThatDoNotFitAndStaysUsable) {
  const std::string path = temp_path("checks.mp4");
  EncoderConfig cfg = config(2, 2);
  cfg.audio = AudioTrackConfig{48'000, 2};
  auto opened = open_mp4_encoder(path, cfg);
  ASSERT_TRUE(opened.has_value()) << opened.error().display();
  VideoEncoder& enc = *opened.value();

  DecodedFrame wrong_size = rgba_frame(4, 2, 0, 0, 0, 0);
  DecodedFrame p010 = rgba_frame(2, 2, 0, 0, 0, 0);
  p010.format = PixelFormat::P010;
  DecodedFrame nv12_one_plane = rgba_frame(2, 2, 0, 0, 0, 0);
  nv12_one_plane.format = PixelFormat::Nv12;
  DecodedFrame nv12_short = rgba_frame(2, 2, 0, 0, 0, 0);
  nv12_short.format = PixelFormat::Nv12;
  nv12_short.payload.planes()->front().stride = 2;
  nv12_short.payload.planes()->push_back(Plane{std::vector<std::uint8_t>(1), 2, 1});
  DecodedFrame gpu = rgba_frame(2, 2, 0, 0, 0, 0);
  gpu.payload = FramePayload::gpu(make_gpu_surface(SurfaceKind::D3D11Texture2D, {}));
  DecodedFrame no_plane = rgba_frame(2, 2, 0, 0, 0, 0);
  no_plane.payload = FramePayload::cpu({});
  DecodedFrame short_plane = rgba_frame(2, 2, 0, 0, 0, 0);
  short_plane.payload.planes()->front().data.resize(15);
  const std::pair<const DecodedFrame*, std::string> frames[] = {
      {&wrong_size, "encode failed: frame 4x2 does not match output 2x2"},
      {&p010, "unsupported: encoder expects Rgba8 frames, got P010"},
      {&nv12_one_plane, "encode failed: frame has no plane"},
      {&nv12_short, "encode failed: frame plane is too small"},
      {&gpu, "unsupported: encoder needs CPU frames"},
      {&no_plane, "encode failed: frame has no plane"},
      {&short_plane, "encode failed: frame plane is too small"},
  };
  for (const auto& [frame, display] : frames) {
    auto r = enc.write_video_frame(*frame);
    ASSERT_FALSE(r.has_value()) << display;
    EXPECT_EQ(r.error().display(), display);
  }
  const float three[] = {0.1f, 0.2f, 0.3f};
  auto odd_block = enc.write_audio_block(three, RationalTime(0, Rational(30, 1)));
  ASSERT_FALSE(odd_block.has_value());
  EXPECT_EQ(odd_block.error().display(), "encode failed: audio block length is not a frame multiple");
  EXPECT_TRUE(enc.write_audio_block({}, RationalTime(0, Rational(30, 1))).has_value());

  EXPECT_TRUE(enc.write_video_frame(rgba_frame(2, 2, 0, 200, 10, 10)).has_value());
  EXPECT_TRUE(enc.finish().has_value());
  EXPECT_TRUE(enc.finish().has_value());

  auto video_only = open_mp4_encoder(temp_path("video_only.mp4"), config(2, 2));
  ASSERT_TRUE(video_only.has_value());
  auto refused = video_only.value()->write_audio_block(three, RationalTime(0, Rational(30, 1)));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().display(), "unsupported: this encoder has no audio track");
}

// Writes one second of 64 × 36 video at 30 fps with a 440 Hz stereo tone.
std::string write_test_movie(std::optional<std::uint32_t> keyframe_interval) {
  const std::string path = temp_path("ours.mp4");
  write_bytes(path, {9, 9, 9});  // replaced
  EncoderConfig cfg = config(64, 36);
  cfg.audio = AudioTrackConfig{48'000, 2};
  cfg.keyframe_interval = keyframe_interval;
  auto opened = open_mp4_encoder(path, cfg);
  EXPECT_TRUE(opened.has_value());
  if (!opened) return path;
  VideoEncoder& enc = *opened.value();
  for (std::int64_t i = 0; i < 30; ++i) {
    auto r = enc.write_video_frame(rgba_frame(64, 36, i, 255, 0, 0));
    EXPECT_TRUE(r.has_value()) << r.error().display();
    std::vector<float> block(1600 * 2);
    for (std::size_t k = 0; k < 1600; ++k) {
      const double t = static_cast<double>(i * 1600 + static_cast<std::int64_t>(k)) / 48'000.0;
      block[2 * k] = block[2 * k + 1] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * t));
    }
    auto a = enc.write_audio_block(block, RationalTime(i, Rational(30, 1)));
    EXPECT_TRUE(a.has_value()) << a.error().display();
  }
  auto done = enc.finish();
  EXPECT_TRUE(done.has_value()) << done.error().display();
  return path;
}

TEST(Mp4Encoder, WritesAFileThatDecodesBackWithSizeRateDurationAndAudio) {
  const std::string path = write_test_movie(std::nullopt);
  auto decoder = open_video_decoder(path, DecodeMode::Cpu);
  ASSERT_TRUE(decoder.has_value()) << decoder.error().display();
  const VideoInfo& info = decoder.value()->info();
  EXPECT_EQ(info.display_width, 64u);
  EXPECT_EQ(info.display_height, 36u);
  EXPECT_EQ(info.frame_rate, Rational(30, 1));
  ASSERT_TRUE(info.duration.has_value());
  EXPECT_NEAR(static_cast<double>(info.duration->value), 10'000'000.0, 500'000.0);
  EXPECT_EQ(info.colour, (ColourTags{false, 0, 0, 0}));
  int frames = 0;
  while (true) {
    auto f = decoder.value()->next_frame();
    ASSERT_TRUE(f.has_value()) << f.error().display();
    if (!f.value()) break;
    if (frames == 0) {
      // Pure red in BT.709 limited range: Y 63, U 102, V 240, give or take the codec.
      const auto& planes = *f.value()->payload.planes();
      EXPECT_NEAR(planes[0].data[0], 63, 3);
      EXPECT_NEAR(planes[1].data[0], 102, 3);
      EXPECT_NEAR(planes[1].data[1], 240, 3);
    }
    ++frames;
  }
  EXPECT_EQ(frames, 30);

  auto audio = open_audio_reader(path, 48'000, 2);
  ASSERT_TRUE(audio.has_value()) << audio.error().display();
  std::vector<float> block(8192);
  std::uint64_t total = 0;
  float peak = 0.0f;
  while (true) {
    auto got = audio.value()->read(block);
    ASSERT_TRUE(got.has_value());
    if (got.value() == 0) break;
    total += got.value();
    for (std::size_t i = 0; i < got.value() * 2; ++i) peak = std::max(peak, std::fabs(block[i]));
  }
  EXPECT_NEAR(static_cast<double>(total), 48'000.0, 2'048.0);
  EXPECT_NEAR(peak, 0.5f, 0.05f);
}

// Decoded NV12 frames (coded 64 × 48, 64 × 36 visible) go in as they are: what comes back out
// is the source picture, give or take the codec.
TEST(Mp4Encoder, DecodedNv12FramesEncodeWithoutConversion) {
  const std::string path = temp_path("nv12.mp4");
  auto source = open_video_decoder(testing::fixture("video_only.mp4"), DecodeMode::Cpu);
  ASSERT_TRUE(source.has_value());
  auto opened = open_mp4_encoder(path, config(64, 36));
  ASSERT_TRUE(opened.has_value());
  std::vector<std::uint8_t> first_luma;
  for (std::int64_t i = 0; i < 10; ++i) {
    auto f = source.value()->next_frame();
    ASSERT_TRUE(f && f.value());
    ASSERT_EQ(f.value()->height, 48u);
    if (i == 0) first_luma = f.value()->payload.planes()->at(0).data;
    f.value()->pts = RationalTime(i, Rational(30, 1));
    auto r = opened.value()->write_video_frame(*f.value());
    ASSERT_TRUE(r.has_value()) << r.error().display();
  }
  ASSERT_TRUE(opened.value()->finish().has_value());
  auto back = open_video_decoder(path, DecodeMode::Cpu);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back.value()->info().display_height, 36u);
  auto f = back.value()->next_frame();
  ASSERT_TRUE(f && f.value());
  const Plane& luma = f.value()->payload.planes()->at(0);
  double diff = 0.0;
  for (std::size_t y = 0; y < 36; ++y) {
    for (std::size_t x = 0; x < 64; ++x) {
      diff += std::abs(int{luma.data[y * luma.stride + x]} - int{first_luma[y * 64 + x]});
    }
  }
  EXPECT_LT(diff / (64.0 * 36.0), 3.0);
}

TEST(Mp4Encoder, FfprobeSeesBt709H264AndStereoAac) {
  const std::string path = write_test_movie(5);
  const std::string streams = testing::run_capture(
      {"ffprobe", "-v", "error", "-show_entries",
       "stream=codec_name,pix_fmt,color_space,color_primaries,color_transfer,color_range,sample_rate,channels",
       "-of", "default=noprint_wrappers=1", path});
  for (const char* expected : {"codec_name=h264", "pix_fmt=yuv420p", "color_space=bt709", "color_primaries=bt709",
                               "color_transfer=bt709", "color_range=tv", "codec_name=aac", "sample_rate=48000",
                               "channels=2"}) {
    EXPECT_NE(streams.find(expected), std::string::npos) << expected << " in\n" << streams;
  }
  const std::string listing = testing::run_capture({"ffprobe", "-v", "error", "-select_streams", "v",
                                                    "-show_entries", "frame=key_frame", "-of", "default=nw=1", path});
  std::string keys;
  for (std::size_t at = listing.find("key_frame="); at != std::string::npos; at = listing.find("key_frame=", at + 1)) {
    keys += listing[at + 10];
  }
  EXPECT_EQ(keys, "100001000010000100001000010000");
}

}  // namespace
}  // namespace velmora::media
