#include <gtest/gtest.h>

#include <png.h>

#include "velmora/render/png.hpp"

namespace velmora::render {
namespace {

core::RgbaImage pattern(std::uint32_t w, std::uint32_t h) {
  core::RgbaImage img{std::vector<std::uint8_t>(std::size_t{w} * h * 4), w, h};
  for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
  return img;
}

TEST(PngFrames, RoundTripIsExact) {
  const auto img = pattern(640, 360);
  auto bytes = encode_rgba_png(img);
  ASSERT_TRUE(bytes) << bytes.error().display();
  auto back = decode_png_to_rgba(*bytes);
  ASSERT_TRUE(back) << back.error().display();
  EXPECT_EQ(*back, img);
}

TEST(PngFrames, RefusalsNameTheirCause) {
  auto short_buffer = pattern(10, 10);
  short_buffer.pixels.pop_back();
  auto bad = encode_rgba_png(short_buffer);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().display(), "unsupported: RGBA image is 10x10 but carries 399 bytes");

  const struct {
    std::uint32_t w, h;
    bool ok;
  } sizes[] = {{2049, 1, false}, {1, 2049, false}, {2048, 2048, true}};
  for (const auto& s : sizes) {
    auto encoded = encode_rgba_png(core::RgbaImage{std::vector<std::uint8_t>(std::size_t{s.w} * s.h * 4), s.w, s.h});
    ASSERT_TRUE(encoded);
    auto decoded = decode_png_to_rgba(*encoded);
    EXPECT_EQ(decoded.has_value(), s.ok);
    if (!s.ok) {
      EXPECT_EQ(decoded.error().display(), "unsupported: PNG dimensions " + std::to_string(s.w) + "x" +
                                               std::to_string(s.h) + " exceed the preview bound");
    }
  }
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto not_png = decode_png_to_rgba(junk);
  ASSERT_FALSE(not_png);
  EXPECT_TRUE(not_png.error().display().starts_with("unsupported: invalid PNG header: "));
}

TEST(PngFrames, GreyAndSixteenBitImagesBecomeRgba8) {
  // A 2 × 1 grey + alpha image at 16 bits, written directly with libpng.
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep d, png_size_t n) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        out->insert(out->end(), d, d + n);
      },
      nullptr);
  png_set_IHDR(png, info, 2, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::uint8_t row[] = {0x80, 0x00, 0xFF, 0xFF, 0x10, 0x00, 0x40, 0x00};
  png_write_row(png, row);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  auto img = decode_png_to_rgba(bytes);
  ASSERT_TRUE(img) << img.error().display();
  EXPECT_EQ(img->pixels, (std::vector<std::uint8_t>{0x80, 0x80, 0x80, 0xFF, 0x10, 0x10, 0x10, 0x40}));
}

}  // namespace
}  // namespace velmora::render
