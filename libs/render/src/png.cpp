// PNG encoding of rendered frames and bounded PNG decoding for previews, through libpng.

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "velmora/render/png.hpp"

namespace velmora::render {

using core::err;

namespace {

struct PngIo {
  std::vector<std::uint8_t>* out = nullptr;
  std::span<const std::uint8_t> in;
  std::size_t pos = 0;
  std::string error;
};

void on_error(png_structp png, png_const_charp message) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  io->error = message != nullptr ? message : "unknown PNG error";
  png_longjmp(png, 1);
}
void on_warning(png_structp, png_const_charp) {}

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  io->out->insert(io->out->end(), data, data + length);
}
void flush_bytes(png_structp) {}

void read_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (io->in.size() - io->pos < length) png_error(png, "unexpected end of PNG data");
  std::memcpy(data, io->in.data() + io->pos, length);
  io->pos += length;
}

std::string dims(std::uint32_t w, std::uint32_t h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

core::Result<std::vector<std::uint8_t>, RenderError> encode_rgba_png(const core::RgbaImage& image) {
  const unsigned __int128 need = static_cast<unsigned __int128>(image.width) * image.height * 4;
  if (need != image.pixels.size()) {
    return err(RenderError::unsupported("RGBA image is " + dims(image.width, image.height) + " but carries " +
                                        std::to_string(image.pixels.size()) + " bytes"));
  }
  std::vector<std::uint8_t> out;
  PngIo io;
  io.out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, on_error, on_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return err(RenderError::encode(core::EncodeError::encode("cannot create PNG encoder")));
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return err(RenderError::encode(core::EncodeError::encode(io.error)));
  }
  png_set_write_fn(png, &io, write_bytes, flush_bytes);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels.data() + std::size_t{y} * image.width * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

core::Result<core::RgbaImage, RenderError> decode_png_to_rgba(std::span<const std::uint8_t> bytes) {
  PngIo io;
  io.in = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, on_error, on_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    return err(RenderError::unsupported("invalid PNG header: cannot create PNG decoder"));
  }
  // Set before any longjmp target so the error path below sees which stage failed.
  volatile bool header_read = false;
  std::vector<std::uint8_t> raw;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return err(RenderError::unsupported((header_read ? "invalid PNG frame: " : "invalid PNG header: ") + io.error));
  }
  png_set_read_fn(png, &io, read_bytes);
  png_set_chunk_malloc_max(png, kPngDecodeMemoryLimit);
  png_read_info(png, info);
  header_read = true;
  const std::uint32_t width = png_get_image_width(png, info);
  const std::uint32_t height = png_get_image_height(png, info);
  if (width < 1 || height < 1 || width > kPngPreviewMaxSide || height > kPngPreviewMaxSide ||
      std::uint64_t{width} * height > kPngPreviewMaxPixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    return err(RenderError::unsupported("PNG dimensions " + dims(width, height) + " exceed the preview bound"));
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_read_update_info(png, info);
  const std::size_t line = png_get_rowbytes(png, info);
  const int colour = png_get_color_type(png, info);
  raw.assign(line * height, 0);
  std::vector<png_bytep> rows(height);
  for (std::uint32_t y = 0; y < height; ++y) rows[y] = raw.data() + y * line;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);

  core::RgbaImage out{{}, width, height};
  out.pixels.reserve(std::size_t{width} * height * 4);
  const std::size_t px = std::size_t{width} * height;
  switch (colour) {
    case PNG_COLOR_TYPE_GRAY:
      for (std::size_t i = 0; i < px; ++i) out.pixels.insert(out.pixels.end(), {raw[i], raw[i], raw[i], 255});
      break;
    case PNG_COLOR_TYPE_RGB:
      for (std::size_t i = 0; i < px; ++i) out.pixels.insert(out.pixels.end(), {raw[3 * i], raw[3 * i + 1], raw[3 * i + 2], 255});
      break;
    case PNG_COLOR_TYPE_PALETTE:
      return err(RenderError::unsupported("indexed PNG was not expanded by the decoder"));
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      for (std::size_t i = 0; i < px; ++i) out.pixels.insert(out.pixels.end(), {raw[2 * i], raw[2 * i], raw[2 * i], raw[2 * i + 1]});
      break;
    default:
      out.pixels = std::move(raw);
      break;
  }
  if (out.pixels.size() != px * 4) {
    return err(RenderError::unsupported("decoded PNG is " + dims(width, height) + " but carries " +
                                        std::to_string(out.pixels.size()) + " RGBA bytes"));
  }
  return out;
}

}  // namespace velmora::render
