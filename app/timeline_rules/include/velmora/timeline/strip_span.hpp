#pragma once
// Which filmstrip frames and waveform tiles a clip block shows: the source times of the visible
// part of the clip, one step apart, each step a power-of-two number of seconds that is at least
// 64 px wide at the current zoom. The UI looks these steps up in its picture caches and asks the
// strip worker for the ones it lacks.
//
//   clip block:   |<- tile 0 (256 px) ->|<- tile 1 ->|<- tile 2 ->| ...
//   visible:                 [first tile ........ last tile]
//   steps:      one step of margin on both sides, at most 256 steps;
//               step i covers source time [i × S, (i + 1) × S) and is drawn at
//               x = (i × S − in-point) × px_per_second from the block's left edge.

#include <cstdint>
#include <optional>
#include <string_view>

#include "velmora/timeline/ticks.hpp"

namespace velmora::timeline {

struct StripQuery {
  std::string_view media_id;  // decimal text
  double source_in_s = 0;     // where the clip starts in its media
  Tick length = 0;            // the clip's length in ticks
  std::int32_t rate_num = 0;
  std::int32_t rate_den = 0;
  double speed = 1;  // anything but a positive normal number counts as 1
  double pixels_per_tick = 0;
  std::int32_t first_tile = 0;  // the first and last 256 px column of the block on screen
  std::int32_t last_tile = 0;
};

struct StripSpan {
  std::uint64_t media = 0;
  std::int32_t level = 0;      // a step is 2^level seconds, level in [−6, 26]
  std::int64_t step_us = 0;    // the same step in microseconds
  std::int64_t first = 0;      // the first and last step shown (last − first < 256)
  std::int64_t last = 0;
  double px_per_second = 0;    // pixels per second of source time
  double origin_s = 0;         // the in-point: source time at the block's left edge
  friend bool operator==(const StripSpan&, const StripSpan&) = default;
};

inline constexpr double kStripTileWidth = 256;  // px of a visible-range column
inline constexpr double kStripStepMinPx = 64;   // the narrowest step
inline constexpr std::int64_t kStripStepLimit = 256;

// None (show nothing, ask for nothing) for an unparsable media id, a clip shorter than one tick,
// a rate below 1/1 in either part, a scale that is not positive, or a visible range that holds
// none of the clip.
std::optional<StripSpan> strip_span(const StripQuery& q) noexcept;

}  // namespace velmora::timeline
