// The media bin's thumbnail geometry: which frame, and the drawing of sound alone.

#include <algorithm>
#include <cmath>

#include "velmora/library/thumbnails.hpp"

namespace velmora::library {

std::int64_t thumbnail_frame_index(core::Rational rate, std::int64_t length) {
  if (rate.num < 1 || rate.den < 1) return 0;
  const auto r = static_cast<std::uint64_t>(std::max<std::int64_t>(length, 1));
  const std::uint64_t three_seconds = std::uint64_t{3} * static_cast<std::uint64_t>(rate.num) / static_cast<std::uint64_t>(rate.den);
  return static_cast<std::int64_t>(std::min({three_seconds, r / 10, r - 1}));
}

core::RgbaImage draw_audio_thumbnail(std::span<const float> peaks) {
  constexpr std::uint32_t kSide = kAudioThumbnailSide;
  core::RgbaImage img = core::rgba_image_zeroed(kSide, kSide);
  auto paint = [&img](std::uint32_t x, std::uint32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* px = img.pixels.data() + (std::size_t{y} * kSide + x) * 4;
    px[0] = r;
    px[1] = g;
    px[2] = b;
    px[3] = 255;
  };
  for (std::uint32_t y = 0; y < kSide; ++y) {
    for (std::uint32_t x = 0; x < kSide; ++x) paint(x, y, 42, 70, 200);
  }
  if (peaks.empty()) return img;
  const std::uint32_t step = std::max<std::uint32_t>(kSide / static_cast<std::uint32_t>(std::min<std::size_t>(peaks.size(), kSide)), 1);
  const std::uint32_t width = std::max<std::uint32_t>(static_cast<std::uint32_t>((std::uint64_t{step} * 39'324) >> 16), 1);
  const std::uint32_t offset = (step - width) / 2;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    const std::uint64_t x0 = i * step + offset;
    if (x0 + width > kSide) break;
    const float v = std::isnan(peaks[i]) ? 0.0F : std::clamp(peaks[i], 0.0F, 1.0F);
    const auto half = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(v * 80.0F)), 4, 80);
    for (std::int64_t y = 100 - half; y < 100 + half; ++y) {
      for (std::uint64_t x = x0; x < x0 + width; ++x) paint(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 169, 192, 255);
    }
  }
  return img;
}

}  // namespace velmora::library
