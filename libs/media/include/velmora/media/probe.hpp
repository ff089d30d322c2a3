#pragma once
// What importing a file needs to know: still image or time-based medium, picture size as shown,
// frame rate, length and sound. Still images are recognised by their first bytes and measured
// from their headers; everything else is opened as video, else as audio alone.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"

namespace velmora::media {

struct MediaProbe {
  std::uint32_t width = 0;   // as displayed (quarter turns swap the sides); 0 for audio alone
  std::uint32_t height = 0;
  core::Rational frame_rate{1000, 1};  // reduced; 1000/1 for stills and audio alone
  std::int64_t duration = 0;           // in frame_rate units (frames, or ms for audio); 0 for stills
  bool has_audio = false;
  bool is_image = false;

  friend bool operator==(const MediaProbe&, const MediaProbe&) = default;
};

enum class ImageContainer : std::uint8_t { Png, Jpeg, WebP, Heif, Gif, Bmp, Tiff };
// "Png", "Jpeg", "WebP", "Heif", "Gif", "Bmp", "Tiff".
std::string_view image_container_name(ImageContainer kind) noexcept;

core::Result<MediaProbe, core::DecodeError> probe_media_file(const std::string& path);

// Recognises a still-image container by its signature (PNG, JPEG, WebP, GIF, TIFF, BMP, HEIF
// major brands, tested in that order).
std::optional<ImageContainer> sniff_image_container(std::span<const std::uint8_t> bytes) noexcept;
// The same test on a file's first 16 bytes; none when it cannot be read (or is no regular file).
std::optional<ImageContainer> sniff_image_file(const std::string& path);

// (width, height) of a still image from its header.
core::Result<std::pair<std::uint32_t, std::uint32_t>, core::DecodeError> probe_image_dimensions(
    const std::string& path);
core::Result<std::pair<std::uint32_t, std::uint32_t>, core::DecodeError> read_image_dimensions(
    const std::string& path, ImageContainer kind);

}  // namespace velmora::media
