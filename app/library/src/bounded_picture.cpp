#include "bounded_picture.hpp"

#include <span>

#include "texts_catalog.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/format.hpp"
#include "velmora/media/image.hpp"
#include "velmora/media/probe.hpp"

namespace velmora::library {

core::Result<core::RgbaImage, std::string> load_bounded_picture(const std::filesystem::path& path) {
  auto bytes = core::read_regular_file(path, kPictureFileLimit, false);
  if (!bytes) return core::err(bytes.error().display());
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  const auto kind = media::sniff_image_container(data);
  if (!kind) return core::err(media::decode_embedded_image(data).error().display());  // refused unread
  auto size = media::read_image_dimensions(path.string(), *kind);
  if (!size) return core::err(size.error().display());
  const auto [w, h] = *size;
  if (w > kPictureMaxSide || h > kPictureMaxSide || std::uint64_t{w} * h > kPictureMaxPixels) {
    return core::err(core::fill(texts::kPictureTooLarge, {std::to_string(w), std::to_string(h),
                                                          std::to_string(kPictureMaxSide), std::to_string(kPictureMaxPixels)}));
  }
  auto image = media::decode_embedded_image(data);
  if (!image) return core::err(image.error().display());
  return std::move(*image);
}

}  // namespace velmora::library
