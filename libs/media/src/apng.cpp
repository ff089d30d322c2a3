#include "apng.hpp"

#include <zlib.h>

#include <cstring>
#include <string_view>

namespace velmora::media {
namespace {

using core::err;

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t chunk_crc(std::string_view type, const std::uint8_t* data, std::size_t length) {
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type.data()), 4);
  if (length > 0) crc = crc32(crc, data, static_cast<uInt>(length));
  return static_cast<std::uint32_t>(crc);
}

void append_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data, std::size_t length) {
  put32(out, static_cast<std::uint32_t>(length));
  out.insert(out.end(), type.begin(), type.end());
  if (length > 0) out.insert(out.end(), data, data + length);
  put32(out, chunk_crc(type, data, length));
}

struct Pending {
  std::optional<ApngFrameControl> control;
  std::vector<std::uint8_t> data;
};

}  // namespace

core::Result<ApngFile, std::string> split_apng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return err(std::string("not a PNG signature"));
  std::vector<std::uint8_t> ihdr;
  std::vector<std::uint8_t> shared;  // ancillary and palette chunks before the image data, verbatim
  std::vector<Pending> images(1);    // the default image first
  ApngFile file;
  bool seen_idat = false;
  bool in_frame = false;  // an fcTL after the default image opened a new frame
  std::size_t pos = 8;
  while (true) {
    if (bytes.size() - pos < 12) return err(std::string("truncated chunk"));
    const std::uint32_t length = be32(bytes.data() + pos);
    const std::string_view type(reinterpret_cast<const char*>(bytes.data() + pos + 4), 4);
    if (length > bytes.size() - pos - 12) return err(std::string("truncated chunk"));
    const std::uint8_t* data = bytes.data() + pos + 8;
    const std::size_t chunk_size = std::size_t{length} + 12;
    if (chunk_crc(type, data, length) != be32(data + length)) return err("CRC error in " + std::string(type));
    if (type == "IHDR") {
      if (length != 13) return err(std::string("invalid IHDR"));
      ihdr.assign(data, data + length);
    } else if (type == "acTL") {
      if (length != 8) return err(std::string("invalid acTL"));
      if (!seen_idat) {
        file.animated = true;
        file.frame_count = be32(data);
      }
    } else if (type == "fcTL") {
      if (length != 26) return err(std::string("invalid fcTL"));
      ApngFrameControl c;
      c.width = be32(data + 4);
      c.height = be32(data + 8);
      c.x = be32(data + 12);
      c.y = be32(data + 16);
      c.delay_num = be16(data + 20);
      c.delay_den = be16(data + 22);
      c.dispose = data[24];
      c.blend = data[25];
      if (!seen_idat) {
        images[0].control = c;
      } else {
        images.push_back(Pending{c, {}});
        in_frame = true;
      }
    } else if (type == "IDAT") {
      if (in_frame) return err(std::string("IDAT after a frame control"));
      seen_idat = true;
      images[0].data.insert(images[0].data.end(), data, data + length);
    } else if (type == "fdAT") {
      if (length < 4 || !in_frame) return err(std::string("misplaced fdAT"));
      images.back().data.insert(images.back().data.end(), data + 4, data + length);
    } else if (type == "IEND") {
      break;
    } else if (!seen_idat) {
      shared.insert(shared.end(), bytes.data() + pos, bytes.data() + pos + chunk_size);
    }
    pos += chunk_size;
  }
  if (ihdr.empty()) return err(std::string("missing IHDR"));
  for (const Pending& p : images) {
    ApngImage image;
    image.control = p.control;
    std::vector<std::uint8_t>& png = image.png;
    png.assign(kSignature, kSignature + 8);
    std::vector<std::uint8_t> header = ihdr;
    if (p.control) {
      // A frame is a picture of its own size; the rest of the header is shared.
      std::vector<std::uint8_t> size;
      put32(size, p.control->width);
      put32(size, p.control->height);
      std::copy(size.begin(), size.end(), header.begin());
    }
    append_chunk(png, "IHDR", header.data(), header.size());
    png.insert(png.end(), shared.begin(), shared.end());
    append_chunk(png, "IDAT", p.data.data(), p.data.size());
    append_chunk(png, "IEND", nullptr, 0);
    file.images.push_back(std::move(image));
  }
  return file;
}

}  // namespace velmora::media
