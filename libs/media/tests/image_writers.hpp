#pragma once
// Tiny encoders for test pictures: PNG and APNG chunk by chunk (zlib for the data), GIF through
// giflib, so each case controls exactly the fields it tests.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::media::testing {

using Bytes = std::vector<std::uint8_t>;

// One PNG chunk with its length and CRC.
Bytes png_chunk(const std::string& type, const Bytes& data);
Bytes png_signature();
Bytes png_ihdr(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colour_type);
// zlib-compressed rows, each prefixed with filter byte 0; `raw` holds the unfiltered rows.
Bytes png_idat_payload(const Bytes& raw, std::size_t row_bytes);
// A complete still PNG.
Bytes png_file(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colour_type, const Bytes& raw,
               const std::vector<Bytes>& extra_chunks_before_idat = {});

struct ApngFrame {
  std::uint32_t w, h, x, y;
  std::uint16_t delay_num, delay_den;
  std::uint8_t dispose, blend;
  Bytes rgba;  // w × h RGBA
};
// An RGBA APNG of the given canvas whose default image is the first frame (`default_in_animation`)
// or a separate grey picture; `announced` is the acTL frame count.
Bytes apng_file(std::uint32_t w, std::uint32_t h, const std::vector<ApngFrame>& frames, std::uint32_t announced,
                bool default_in_animation = true);

struct GifFrame {
  std::uint32_t x, y, w, h;
  std::uint16_t delay_cs;
  int disposal;  // giflib DISPOSE_* value
  int transparent_index;  // -1 for none
  std::vector<std::uint8_t> indices;  // w × h palette indices into a fixed palette:
                                      // 0 black, 1 red, 2 green, 3 blue
};
Bytes gif_file(std::uint32_t w, std::uint32_t h, const std::vector<GifFrame>& frames);

// A w × h CMYK JPEG (all channels mid-grey) written by libjpeg.
Bytes cmyk_jpeg(std::uint32_t w, std::uint32_t h);

}  // namespace velmora::media::testing
