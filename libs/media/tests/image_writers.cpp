#include "image_writers.hpp"

#include <gif_lib.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace velmora::media::testing {
namespace {

void put32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}

Bytes fctl(std::uint32_t seq, const ApngFrame& f) {
  Bytes d;
  put32(d, seq);
  put32(d, f.w);
  put32(d, f.h);
  put32(d, f.x);
  put32(d, f.y);
  put16(d, f.delay_num);
  put16(d, f.delay_den);
  d.push_back(f.dispose);
  d.push_back(f.blend);
  return png_chunk("fcTL", d);
}

int gif_write(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

}  // namespace

Bytes png_chunk(const std::string& type, const Bytes& data) {
  Bytes b;
  put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), type.begin(), type.end());
  b.insert(b.end(), data.begin(), data.end());
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type.data()), 4);
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  put32(b, static_cast<std::uint32_t>(crc));
  return b;
}

Bytes png_signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

Bytes png_ihdr(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colour_type) {
  Bytes d;
  put32(d, w);
  put32(d, h);
  d.insert(d.end(), {depth, colour_type, 0, 0, 0});
  return png_chunk("IHDR", d);
}

Bytes png_idat_payload(const Bytes& raw, std::size_t row_bytes) {
  Bytes filtered;
  for (std::size_t at = 0; at < raw.size(); at += row_bytes) {
    filtered.push_back(0);
    filtered.insert(filtered.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + row_bytes));
  }
  uLongf size = compressBound(static_cast<uLong>(filtered.size()));
  Bytes out(size);
  compress(out.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()));
  out.resize(size);
  return out;
}

Bytes png_file(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colour_type, const Bytes& raw,
               const std::vector<Bytes>& extra) {
  Bytes f = png_signature();
  const Bytes ihdr = png_ihdr(w, h, depth, colour_type);
  f.insert(f.end(), ihdr.begin(), ihdr.end());
  for (const auto& c : extra) f.insert(f.end(), c.begin(), c.end());
  const Bytes idat = png_chunk("IDAT", png_idat_payload(raw, h == 0 ? raw.size() : raw.size() / h));
  f.insert(f.end(), idat.begin(), idat.end());
  const Bytes iend = png_chunk("IEND", {});
  f.insert(f.end(), iend.begin(), iend.end());
  return f;
}

Bytes apng_file(std::uint32_t w, std::uint32_t h, const std::vector<ApngFrame>& frames, std::uint32_t announced,
                bool default_in_animation) {
  Bytes f = png_signature();
  auto add = [&](const Bytes& c) { f.insert(f.end(), c.begin(), c.end()); };
  add(png_ihdr(w, h, 8, 6));
  Bytes actl;
  put32(actl, announced);
  put32(actl, 0);
  add(png_chunk("acTL", actl));
  std::uint32_t seq = 0;
  std::size_t first_fdat = 0;
  if (default_in_animation && !frames.empty()) {
    add(fctl(seq++, frames[0]));
    add(png_chunk("IDAT", png_idat_payload(frames[0].rgba, std::size_t{frames[0].w} * 4)));
    first_fdat = 1;
  } else {
    add(png_chunk("IDAT", png_idat_payload(Bytes(std::size_t{w} * h * 4, 0x80), std::size_t{w} * 4)));
  }
  for (std::size_t i = first_fdat; i < frames.size(); ++i) {
    add(fctl(seq++, frames[i]));
    Bytes fdat;
    put32(fdat, seq++);
    const Bytes payload = png_idat_payload(frames[i].rgba, std::size_t{frames[i].w} * 4);
    fdat.insert(fdat.end(), payload.begin(), payload.end());
    add(png_chunk("fdAT", fdat));
  }
  add(png_chunk("IEND", {}));
  return f;
}

Bytes gif_file(std::uint32_t w, std::uint32_t h, const std::vector<GifFrame>& frames) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gif_write, &error);
  GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, static_cast<int>(w), static_cast<int>(h), 2, 0, map);
  for (const auto& fr : frames) {
    GraphicsControlBlock gcb{fr.disposal, false, fr.delay_cs, fr.transparent_index};
    GifByteType ext[4];
    const auto len = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
    EGifPutImageDesc(gif, static_cast<int>(fr.x), static_cast<int>(fr.y), static_cast<int>(fr.w),
                     static_cast<int>(fr.h), false, nullptr);
    std::vector<GifPixelType> row(fr.w);
    for (std::uint32_t r = 0; r < fr.h; ++r) {
      std::memcpy(row.data(), fr.indices.data() + std::size_t{r} * fr.w, fr.w);
      EGifPutLine(gif, row.data(), static_cast<int>(fr.w));
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

Bytes cmyk_jpeg(std::uint32_t w, std::uint32_t h) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_CMYK);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(std::size_t{w} * 4, 128);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace velmora::media::testing
