// Waveform tiles: one bar of peak level per 4 pixels.

#include <algorithm>
#include <cmath>

#include "velmora/library/strips.hpp"

namespace velmora::library {

core::RgbaImage render_waveform_tile(std::span<const float> peaks, double peaks_per_second, double start_s,
                                     double span_s, std::uint32_t width, std::uint32_t height) {
  core::RgbaImage tile = core::rgba_image_zeroed(width, height);
  if (!(peaks_per_second > 0.0) || !(span_s > 0.0)) return tile;
  const std::int64_t half = height / 2;
  const std::int64_t vmax = std::max<std::int64_t>(half - 2, 1);
  const std::uint32_t bars = width / 4;
  if (bars == 0) return tile;
  const double bar_s = span_s / bars;
  const auto n = static_cast<std::int64_t>(peaks.size());
  for (std::uint32_t i = 0; i < bars; ++i) {
    const double t0 = start_s + bar_s * i;
    const auto k = static_cast<std::int64_t>(std::max(std::floor(peaks_per_second * t0), 0.0));
    if (k >= n) break;
    const double end = std::ceil(peaks_per_second * (t0 + bar_s));
    const std::int64_t last = end > static_cast<double>(k) ? std::min(static_cast<std::int64_t>(end), n) : k + 1;
    float v = 0.0F;
    for (std::int64_t j = k; j < last; ++j) {
      const float p = peaks[static_cast<std::size_t>(j)];
      if (!std::isnan(p)) v = std::max(v, p);
    }
    v = std::clamp(v, 0.0F, 1.0F);
    std::int64_t q = std::min(static_cast<std::int64_t>(std::floor(static_cast<double>(v) * static_cast<double>(vmax))), vmax);
    if (q == 0) q = 1;
    const std::int64_t row0 = std::max<std::int64_t>(half - q, 0);
    const std::int64_t row1 = std::min<std::int64_t>(half + q, height);
    const std::int64_t col0 = std::int64_t{4} * i;
    const std::int64_t col1 = std::min<std::int64_t>(col0 + 3, width);
    for (std::int64_t y = row0; y < row1; ++y) {
      for (std::int64_t x = col0; x < col1; ++x) {
        std::uint8_t* px = tile.pixels.data() + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
        px[0] = 255;
        px[1] = 255;
        px[2] = 255;
        px[3] = 216;
      }
    }
  }
  return tile;
}

}  // namespace velmora::library
