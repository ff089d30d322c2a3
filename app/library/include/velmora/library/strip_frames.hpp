#pragma once
// What the strip worker delivers: filmstrip frames and waveform tiles, each with its RGBA8
// picture, or without one when it could not be made (the UI caches that too and does not ask
// again until the entry leaves the cache).

#include <cstdint>
#include <memory>
#include <vector>

#include "velmora/core/image.hpp"

namespace velmora::library {

inline constexpr std::uint32_t kFilmstripWidth = 256;
inline constexpr std::uint32_t kFilmstripHeight = 128;
inline constexpr std::uint32_t kWaveformWidth = 256;
inline constexpr std::uint32_t kWaveformHeight = 112;

// Pictures are shared, never copied, on their way to the UI's image wrappers.
using SharedPicture = std::shared_ptr<const core::RgbaImage>;

struct FilmstripFrame {
  std::int64_t time_us = 0;  // the source time asked for
  SharedPicture picture;     // null: none
};

struct WaveformTile {
  std::int64_t start_us = 0;
  SharedPicture picture;  // null: none
};

// The span of a waveform tile at zoom `level` in microseconds: 2^level seconds (level 0: one
// second, 3: eight, -6: 15,625 µs).
std::int64_t waveform_tile_span_us(std::int32_t level) noexcept;

}  // namespace velmora::library
