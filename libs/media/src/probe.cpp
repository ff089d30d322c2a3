#include "velmora/media/probe.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "jpeg_codec.hpp"
#include "png_codec.hpp"
#include "texts.hpp"
#include "util.hpp"
#include "velmora/core/format.hpp"
#include "video_source.hpp"

namespace velmora::media {

using core::DecodeError;
using core::err;
using core::Rational;
using core::Result;

namespace {

using Size = std::pair<std::uint32_t, std::uint32_t>;

bool starts_with(std::span<const std::uint8_t> b, std::size_t at, std::string_view sig) {
  return b.size() >= at + sig.size() && std::memcmp(b.data() + at, sig.data(), sig.size()) == 0;
}

DecodeError no_portable_decoder(const std::string& label, ImageContainer kind) {
  return DecodeError::unsupported(core::fill(texts::kNoStillDecoder, {label, image_container_name(kind)}));
}

// The audio-only road: a file with an audio stream and a known length, in milliseconds.
std::optional<MediaProbe> probe_audio_only(const std::string& path) {
  auto input = open_input(path);
  if (!input || first_audio_stream(input.value().get()) < 0) return std::nullopt;
  const auto duration = input_duration(input.value().get(), path);
  if (!duration) return std::nullopt;
  MediaProbe p;
  p.frame_rate = Rational(1000, 1);
  p.duration = std::max<std::int64_t>(core::rational_time_rescale(*duration, p.frame_rate), 0);
  p.has_audio = true;
  return p;
}

}  // namespace

std::string_view image_container_name(ImageContainer kind) noexcept {
  switch (kind) {
    case ImageContainer::Png: return "Png";
    case ImageContainer::Jpeg: return "Jpeg";
    case ImageContainer::WebP: return "WebP";
    case ImageContainer::Heif: return "Heif";
    case ImageContainer::Gif: return "Gif";
    case ImageContainer::Bmp: return "Bmp";
    case ImageContainer::Tiff: return "Tiff";
  }
  return "Png";
}

std::optional<ImageContainer> sniff_image_container(std::span<const std::uint8_t> b) noexcept {
  using namespace std::string_view_literals;
  if (starts_with(b, 0, "\x89PNG\r\n\x1a\n"sv)) return ImageContainer::Png;
  if (starts_with(b, 0, "\xFF\xD8\xFF"sv)) return ImageContainer::Jpeg;
  if (b.size() >= 12 && starts_with(b, 0, "RIFF"sv) && starts_with(b, 8, "WEBP"sv)) return ImageContainer::WebP;
  if (starts_with(b, 0, "GIF87a"sv) || starts_with(b, 0, "GIF89a"sv)) return ImageContainer::Gif;
  if (starts_with(b, 0, "II*\0"sv) || starts_with(b, 0, "MM\0*"sv)) return ImageContainer::Tiff;
  if (starts_with(b, 0, "BM"sv)) return ImageContainer::Bmp;
  if (b.size() >= 12 && starts_with(b, 4, "ftyp"sv)) {
    for (std::string_view brand : {"heic"sv, "heix"sv, "hevc"sv, "hevx"sv, "heim"sv, "heis"sv, "mif1"sv, "msf1"sv,
                                   "avif"sv, "avis"sv}) {
      if (starts_with(b, 8, brand)) return ImageContainer::Heif;
    }
  }
  return std::nullopt;
}

std::optional<ImageContainer> sniff_image_file(const std::string& path) {
  // Non-blocking and regular files only: a FIFO or device must never stall the caller.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::array<std::uint8_t, 16> head{};
  std::size_t got = 0;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    while (got < head.size()) {
      const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return sniff_image_container(std::span<const std::uint8_t>(head.data(), got));
}

Result<Size, DecodeError> read_image_dimensions(const std::string& path, ImageContainer kind) {
  switch (kind) {
    case ImageContainer::Png: {
      auto size = png_file_size(path);
      if (!size) {
        const PngFailure& f = size.error();
        const std::string message = path + ": " + f.message;
        return err(f.stage == PngFailure::Stage::Open ? DecodeError::io(message) : DecodeError::open(message));
      }
      return Size{size.value().width, size.value().height};
    }
    case ImageContainer::Jpeg: {
      auto bytes = read_whole_file(path, kMaxWholeFileBytes);
      if (!bytes) return err(DecodeError::io(path + ": " + bytes.error()));
      const auto& data = bytes.value();
      auto size = jpeg_size(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
      if (!size) return err(DecodeError::open(path + ": " + size.error().message));
      return Size{size.value().width, size.value().height};
    }
    default: return err(no_portable_decoder(path, kind));
  }
}

Result<Size, DecodeError> probe_image_dimensions(const std::string& path) {
  const auto kind = sniff_image_file(path);
  if (!kind) return err(DecodeError::open(core::fill(texts::kNotStillImage, {path})));
  auto size = read_image_dimensions(path, *kind);
  if (!size) return size;
  if (size.value().first == 0 || size.value().second == 0) {
    return err(DecodeError::decode(core::fill(texts::kZeroImageDimensions, {path})));
  }
  return size;
}

Result<MediaProbe, DecodeError> probe_media_file(const std::string& path) {
  if (sniff_image_file(path)) {
    auto size = probe_image_dimensions(path);
    if (!size) return err(std::move(size).error());
    MediaProbe p;
    p.width = size.value().first;
    p.height = size.value().second;
    p.is_image = true;
    return p;
  }
  auto video = open_video_source(path, DecodeMode::Cpu, false);
  if (!video) {
    if (auto audio = probe_audio_only(path)) return *audio;
    return err(std::move(video).error());
  }
  const VideoInfo& info = video.value().decoder->info();
  MediaProbe p;
  p.has_audio = video.value().has_audio;
  const bool quarter = info.rotation == 1 || info.rotation == 3;
  p.width = quarter ? info.display_height : info.display_width;
  p.height = quarter ? info.display_width : info.display_height;
  const auto [num, den] = core::rational_reduce(info.frame_rate.num, info.frame_rate.den);
  p.frame_rate = Rational(num, den);
  if (info.duration) p.duration = std::max<std::int64_t>(core::rational_time_rescale(*info.duration, p.frame_rate), 0);
  return p;
}

}  // namespace velmora::media
