#include "velmora/media/image.hpp"

#include <gif_lib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "image_writers.hpp"

namespace velmora::media {
namespace {

using core::RgbaImage;
using testing::Bytes;
using testing::fixture;
using testing::read_bytes;
using testing::temp_path;
using testing::write_bytes;

std::array<std::uint8_t, 4> pixel(const RgbaImage& img, std::uint32_t x, std::uint32_t y) {
  const std::size_t at = (std::size_t{y} * img.width + x) * 4;
  return {img.pixels[at], img.pixels[at + 1], img.pixels[at + 2], img.pixels[at + 3]};
}

Bytes solid_rgba(std::uint32_t w, std::uint32_t h, std::array<std::uint8_t, 4> c) {
  Bytes b;
  for (std::uint32_t i = 0; i < w * h; ++i) b.insert(b.end(), c.begin(), c.end());
  return b;
}

TEST(StillImage, PngAndJpegFilesAndBuffersDecodeToOpaqueRgba) {
  for (const char* name : {"still.png", "still.jpg"}) {
    auto file = load_still_image(fixture(name));
    ASSERT_TRUE(file.has_value()) << file.error().display();
    EXPECT_EQ(file.value().width, 32u);
    EXPECT_EQ(file.value().height, 18u);
    EXPECT_EQ(file.value().pixels.size(), 32u * 18u * 4u);
    EXPECT_EQ(pixel(file.value(), 5, 5)[3], 255);
    auto memory = decode_embedded_image(read_bytes(fixture(name)));
    ASSERT_TRUE(memory.has_value()) << memory.error().display();
    EXPECT_EQ(memory.value(), file.value()) << name;
  }
}

TEST(StillImage, PngColourTypesBecomeEightBitRgba) {
  // 16-bit grey with alpha: 0x1234 → 0x12, alpha 0x8000 → 0x80.
  const Bytes grey16 = testing::png_file(1, 1, 16, 4, {0x12, 0x34, 0x80, 0x00});
  // Palette of two colours, the second half transparent through tRNS.
  const Bytes palette = testing::png_file(2, 1, 8, 3, {0, 1},
                                          {testing::png_chunk("PLTE", {10, 20, 30, 200, 100, 50}),
                                           testing::png_chunk("tRNS", {255, 128})});
  // 1-bit grey expands to 0 and 255.
  const Bytes grey1 = testing::png_file(2, 1, 1, 0, {0x40});
  const Bytes rgb = testing::png_file(1, 1, 8, 2, {1, 2, 3});
  struct Case {
    const char* name;
    Bytes png;
    std::vector<std::uint8_t> expected;
  };
  const Case cases[] = {
      {"grey16+alpha", grey16, {0x12, 0x12, 0x12, 0x80}},
      {"palette+tRNS", palette, {10, 20, 30, 255, 200, 100, 50, 128}},
      {"grey1", grey1, {0, 0, 0, 255, 255, 255, 255, 255}},
      {"rgb", rgb, {1, 2, 3, 255}},
  };
  for (const auto& c : cases) {
    auto img = decode_embedded_image(c.png);
    ASSERT_TRUE(img.has_value()) << c.name << ": " << img.error().display();
    EXPECT_EQ(img.value().pixels, c.expected) << c.name;
  }
}

TEST(StillImage, FailuresCarryTheLabelAndKind) {
  const std::string text_file = temp_path("notes.png");
  write_bytes(text_file, {'h', 'e', 'l', 'l', 'o'});
  const std::string fifo = temp_path("pipe.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Bytes truncated = read_bytes(fixture("still.png"));
  truncated.resize(truncated.size() - 40);
  const std::string cut_png = temp_path("cut.png");
  write_bytes(cut_png, truncated);
  Bytes cut_jpeg = read_bytes(fixture("still.jpg"));
  cut_jpeg.resize(cut_jpeg.size() / 2);

  struct Case {
    core::Result<RgbaImage, core::DecodeError> result;
    std::string display;
  };
  const Case cases[] = {
      {load_still_image(text_file), "failed to open source: " + text_file + ": not a recognized still image"},
      {load_still_image(fifo), "failed to open source: " + fifo + ": not a recognized still image"},
      {decode_still_file(fifo, ImageContainer::Png), "source i/o error: " + fifo + ": not a regular file"},
      {decode_still_file(fifo, ImageContainer::Jpeg), "source i/o error: " + fifo + ": not a regular file"},
      {load_still_image(cut_png), "decode failed: " + cut_png + ": unexpected end of data"},
      {load_still_image(fixture("anim.gif")),
       "unsupported: " + fixture("anim.gif") + ": no portable decoder for Gif stills on this platform"},
      {decode_embedded_image(Bytes{1, 2, 3}), "failed to open source: embedded image: not a recognized image container"},
      {decode_embedded_image(Bytes{'B', 'M'}),
       "unsupported: embedded image: no portable decoder for Bmp stills on this platform"},
      {decode_embedded_image(cut_jpeg), "decode failed: embedded image: Premature end of JPEG file"},
      {decode_embedded_image(testing::cmyk_jpeg(8, 8)),
       "unsupported: embedded image: jpeg decoded to unsupported colorspace CMYK"},
      {decode_embedded_image(testing::png_file(0, 1, 8, 2, {})),
       "failed to open source: embedded image: Invalid IHDR data"},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.result.has_value()) << c.display;
    EXPECT_EQ(c.result.error().display(), c.display);
  }
}

TEST(AnimationCanvas, BlendingClippingAndDisposal) {
  auto canvas = new_animation_canvas(2, 2).value();
  // Opaque blue everywhere, kept.
  composite_animation_frame(canvas, {0, 0, 2, 2}, solid_rgba(2, 2, {0, 0, 255, 255}), FrameBlend::Source,
                            FrameDisposal::None);
  // Half-transparent red over blue in the top-left pixel.
  const RgbaImage over = composite_animation_frame(canvas, {0, 0, 1, 1}, solid_rgba(1, 1, {255, 0, 0, 128}),
                                                   FrameBlend::Over, FrameDisposal::None);
  EXPECT_EQ(pixel(over, 0, 0), (std::array<std::uint8_t, 4>{128, 0, 127, 255}));
  // A 2 × 2 frame at (1, 1) is clipped to one pixel, shown, then cleared to transparent.
  const RgbaImage clipped = composite_animation_frame(canvas, {1, 1, 2, 2}, solid_rgba(2, 2, {0, 255, 0, 255}),
                                                      FrameBlend::Source, FrameDisposal::Background);
  EXPECT_EQ(pixel(clipped, 1, 1), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
  EXPECT_EQ(pixel(canvas, 1, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(pixel(canvas, 0, 1), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  // Dispose to previous restores what the area held.
  const RgbaImage shown = composite_animation_frame(canvas, {0, 1, 1, 1}, solid_rgba(1, 1, {9, 9, 9, 255}),
                                                    FrameBlend::Source, FrameDisposal::Previous);
  EXPECT_EQ(pixel(shown, 0, 1), (std::array<std::uint8_t, 4>{9, 9, 9, 255}));
  EXPECT_EQ(pixel(canvas, 0, 1), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  // A frame starting outside leaves the canvas alone but is still a frame.
  const RgbaImage outside = composite_animation_frame(canvas, {5, 0, 1, 1}, solid_rgba(1, 1, {1, 1, 1, 255}),
                                                      FrameBlend::Source, FrameDisposal::Background);
  EXPECT_EQ(outside, canvas);

  auto zero = new_animation_canvas(0, 5);
  ASSERT_FALSE(zero.has_value());
  EXPECT_EQ(zero.error().display(), "decode failed: embedded image: animation has zero dimensions");
  auto big = new_animation_canvas(2000, 10);
  ASSERT_FALSE(big.has_value());
  EXPECT_EQ(big.error().display(), "decode failed: embedded image: animation is 2000x10, larger than the 1024 px cap");
}

std::vector<std::uint32_t> delays(const std::vector<AnimationFrame>& frames) {
  std::vector<std::uint32_t> out;
  for (const auto& f : frames) out.push_back(f.delay_ms);
  return out;
}

TEST(Animation, GeneratedGifAndApngDecodeEveryFrame) {
  for (const char* name : {"anim.gif", "anim.png"}) {
    auto frames = decode_embedded_animation(read_bytes(fixture(name)));
    ASSERT_TRUE(frames.has_value()) << name << ": " << frames.error().display();
    ASSERT_EQ(frames.value().size(), 5u) << name;
    EXPECT_EQ(delays(frames.value()), (std::vector<std::uint32_t>{100, 100, 100, 100, 100})) << name;
    EXPECT_EQ(frames.value()[4].image.width, 32u);
    EXPECT_EQ(frames.value()[4].image.height, 18u);
    EXPECT_NE(frames.value()[0].image, frames.value()[4].image) << name;
  }
}

TEST(Animation, GifDelaysTransparencyDisposalAndFrameCap) {
  using testing::GifFrame;
  std::vector<GifFrame> frames{
      {0, 0, 2, 1, 0, DISPOSE_DO_NOT, -1, {1, 1}},         // red, delay 0 → 100 ms
      {1, 0, 1, 1, 2, DISPOSE_BACKGROUND, 0, {0}},         // transparent pixel: red stays, 20 ms
      {0, 0, 1, 1, 7, DISPOSE_DO_NOT, -1, {3}},            // blue at (0, 0)
  };
  auto decoded = decode_embedded_animation(testing::gif_file(2, 1, frames));
  ASSERT_TRUE(decoded.has_value()) << decoded.error().display();
  ASSERT_EQ(decoded.value().size(), 3u);
  EXPECT_EQ(delays(decoded.value()), (std::vector<std::uint32_t>{100, 20, 70}));
  EXPECT_EQ(pixel(decoded.value()[1].image, 1, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  // The second frame's area was cleared after it showed.
  EXPECT_EQ(pixel(decoded.value()[2].image, 1, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(pixel(decoded.value()[2].image, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));

  std::vector<GifFrame> many(300, GifFrame{0, 0, 1, 1, 1, DISPOSE_DO_NOT, -1, {2}});
  auto capped = decode_embedded_animation(testing::gif_file(1, 1, many));
  ASSERT_TRUE(capped.has_value());
  EXPECT_EQ(capped.value().size(), 256u);

  // The decoder's memory limit bounds the frames kept, each a copy of the canvas: a tiny GIF of
  // a large canvas cannot make it hold more than 50000000 bytes (here 11 frames of 4 MiB).
  std::vector<GifFrame> dots(20, GifFrame{0, 0, 1, 1, 1, DISPOSE_DO_NOT, -1, {2}});
  auto large = decode_embedded_animation(testing::gif_file(1024, 1024, dots));
  ASSERT_FALSE(large.has_value());
  EXPECT_EQ(large.error().display(), "decode failed: embedded gif frame 11: memory limit exceeded");
  std::vector<GifFrame> eleven(11, GifFrame{0, 0, 1, 1, 1, DISPOSE_DO_NOT, -1, {2}});
  auto fits = decode_embedded_animation(testing::gif_file(1024, 1024, eleven));
  ASSERT_TRUE(fits.has_value()) << fits.error().display();
  EXPECT_EQ(fits.value().size(), 11u);

  auto wide = decode_embedded_animation(testing::gif_file(2000, 10, {}));
  ASSERT_FALSE(wide.has_value());
  EXPECT_EQ(wide.error().display(), "decode failed: embedded image: animation is 2000x10, larger than the 1024 px cap");

  Bytes truncated = testing::gif_file(2, 1, frames);
  truncated.resize(truncated.size() - 12);
  auto cut = decode_embedded_animation(truncated);
  ASSERT_FALSE(cut.has_value());
  EXPECT_EQ(cut.error().display().rfind("decode failed: embedded gif frame ", 0), 0u) << cut.error().display();
}

TEST(Animation, ApngDelaysBlendAndDisposal) {
  using testing::ApngFrame;
  const Bytes red = solid_rgba(1, 1, {255, 0, 0, 255});
  const Bytes half_red = solid_rgba(1, 1, {255, 0, 0, 128});
  const Bytes blue = solid_rgba(2, 1, {0, 0, 255, 255});
  // Frame 0 asks to restore the previous state: on the first frame that means clearing.
  const std::vector<ApngFrame> frames{
      {2, 1, 0, 0, 1, 0, 2, 0, blue},       // 1/0 → 10 ms, dispose previous → background
      {2, 1, 0, 0, 0, 0, 0, 0, blue},       // 0/0 → 100 ms
      {1, 1, 0, 0, 1, 3, 0, 1, half_red},   // 1/3 → 333 ms, blended over blue
      {1, 1, 1, 0, 2, 3, 0, 0, red},        // 2/3 → 667 ms, source at (1, 0)
  };
  auto decoded = decode_embedded_animation(testing::apng_file(2, 1, frames, 4));
  ASSERT_TRUE(decoded.has_value()) << decoded.error().display();
  ASSERT_EQ(decoded.value().size(), 4u);
  EXPECT_EQ(delays(decoded.value()), (std::vector<std::uint32_t>{10, 100, 333, 667}));
  EXPECT_EQ(pixel(decoded.value()[0].image, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(pixel(decoded.value()[2].image, 0, 0), (std::array<std::uint8_t, 4>{128, 0, 127, 255}));
  EXPECT_EQ(pixel(decoded.value()[3].image, 1, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));

  // A default image outside the animation is skipped.
  auto separate = decode_embedded_animation(testing::apng_file(2, 1, {frames[1]}, 1, false));
  ASSERT_TRUE(separate.has_value()) << separate.error().display();
  ASSERT_EQ(separate.value().size(), 1u);
  EXPECT_EQ(pixel(separate.value()[0].image, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));

  auto none = decode_embedded_animation(testing::apng_file(2, 1, frames, 0));
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().display(), "decode failed: embedded image: animation decoded to zero frames");

  auto short_of_frames = decode_embedded_animation(testing::apng_file(2, 1, {frames[0]}, 2));
  ASSERT_FALSE(short_of_frames.has_value());
  EXPECT_EQ(short_of_frames.error().display().rfind("decode failed: embedded png frame 1: ", 0), 0u)
      << short_of_frames.error().display();
}

TEST(Animation, StillsBecomeOneFrameAndOthersAreRefused) {
  for (const char* name : {"still.png", "still.jpg"}) {
    auto frames = decode_embedded_animation(read_bytes(fixture(name)));
    ASSERT_TRUE(frames.has_value()) << frames.error().display();
    ASSERT_EQ(frames.value().size(), 1u);
    EXPECT_EQ(frames.value()[0].delay_ms, 100u);
  }
  auto junk = decode_embedded_animation(Bytes{0, 1, 2, 3});
  ASSERT_FALSE(junk.has_value());
  EXPECT_EQ(junk.error().display(), "failed to open source: embedded image: not a recognized image container");
  auto webp = decode_embedded_animation(Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'});
  ASSERT_FALSE(webp.has_value());
  EXPECT_EQ(webp.error().display(), "unsupported: embedded image: no portable decoder for WebP stills on this platform");
}

}  // namespace
}  // namespace velmora::media
