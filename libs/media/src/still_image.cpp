#include "jpeg_codec.hpp"
#include "png_codec.hpp"
#include "texts.hpp"
#include "util.hpp"
#include "velmora/core/format.hpp"
#include "velmora/media/image.hpp"

namespace velmora::media {

using core::DecodeError;
using core::err;
using core::Result;
using core::RgbaImage;

namespace {

const std::string kEmbedded(texts::kEmbeddedLabel);

DecodeError png_error(const std::string& label, const PngFailure& f) {
  const std::string message = label + ": " + f.message;
  switch (f.stage) {
    case PngFailure::Stage::Open: return DecodeError::io(message);
    case PngFailure::Stage::Header: return DecodeError::open(message);
    case PngFailure::Stage::Data: break;
  }
  return DecodeError::decode(message);
}

DecodeError unsupported_still(const std::string& label, ImageContainer kind) {
  return DecodeError::unsupported(core::fill(texts::kNoStillDecoder, {label, image_container_name(kind)}));
}

std::span<const std::uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

Result<RgbaImage, DecodeError> decode_jpeg_bytes(std::span<const std::uint8_t> bytes, const std::string& label) {
  auto img = jpeg_decode(bytes);
  if (img) return std::move(img).value();
  const JpegFailure& f = img.error();
  if (f.kind == JpegFailure::Kind::Colourspace) {
    return err(DecodeError::unsupported(core::fill(texts::kJpegColourspace, {label, f.message})));
  }
  return err(DecodeError::decode(label + ": " + f.message));
}

Result<RgbaImage, DecodeError> decode_still_file(const std::string& path, ImageContainer kind) {
  switch (kind) {
    case ImageContainer::Png: {
      auto img = png_file_decode(path);
      if (!img) return err(png_error(path, img.error()));
      return std::move(img).value();
    }
    case ImageContainer::Jpeg: {
      auto bytes = read_whole_file(path, kMaxWholeFileBytes);
      if (!bytes) return err(DecodeError::io(path + ": " + bytes.error()));
      return decode_jpeg_bytes(as_bytes(bytes.value()), path);
    }
    default: return err(unsupported_still(path, kind));
  }
}

Result<RgbaImage, DecodeError> decode_image_bytes(std::span<const std::uint8_t> bytes, ImageContainer kind) {
  switch (kind) {
    case ImageContainer::Png: {
      auto img = png_bytes_decode(bytes);
      if (!img) return err(png_error(kEmbedded, img.error()));
      return std::move(img).value();
    }
    case ImageContainer::Jpeg: return decode_jpeg_bytes(bytes, kEmbedded);
    default: return err(unsupported_still(kEmbedded, kind));
  }
}

Result<RgbaImage, DecodeError> load_still_image(const std::string& path) {
  const auto kind = sniff_image_file(path);
  if (!kind) return err(DecodeError::open(core::fill(texts::kNotStillImage, {path})));
  auto img = decode_still_file(path, *kind);
  if (img && (img.value().width == 0 || img.value().height == 0)) {
    return err(DecodeError::decode(core::fill(texts::kDecodedZeroPixels, {path})));
  }
  return img;
}

Result<RgbaImage, DecodeError> decode_embedded_image(std::span<const std::uint8_t> bytes) {
  const auto kind = sniff_image_container(bytes);
  if (!kind) return err(DecodeError::open(std::string(texts::kEmbeddedNotContainer)));
  auto img = decode_image_bytes(bytes, *kind);
  if (img && (img.value().width == 0 || img.value().height == 0)) {
    return err(DecodeError::decode(std::string(texts::kEmbeddedZeroPixels)));
  }
  return img;
}

}  // namespace velmora::media
