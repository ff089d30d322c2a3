#pragma once
// The ruler's ticks and labels for its visible part, and the timecode of a tick.
//
// Ruler: a major step (labelled) that is at least 90 px wide, chosen from whole-frame steps below
// one second (1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30 frames that divide the second) and then from
// whole-second steps; minor steps (dots) at least 13 px wide between majors; 60 px of margin on
// both sides; at most 2048 rows. Labels: "12f" for a frame inside its second, "01:30" for whole
// seconds, "1:00:00" from one hour on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "velmora/timeline/ticks.hpp"

namespace velmora::timeline {

struct RulerTick {
  std::string label;  // empty for a minor tick
  float x = 0;        // from the ruler's left edge, a whole pixel
  bool major = false;
  friend bool operator==(const RulerTick&, const RulerTick&) = default;
};

inline constexpr std::size_t kMaxRulerTicks = 2048;

// The frame rate rounded up to whole frames per second: 30000/1001 gives 30.
std::int64_t nominal_fps(std::int64_t rate_num, std::int64_t rate_den) noexcept;

// Ticks left to right. `origin_x` is where tick 0 lies relative to the ruler's left edge
// (negative when scrolled). Empty for a width or zoom that is not positive or a rate below 1/1.
std::vector<RulerTick> ruler_ticks(float origin_x, float width, float px_per_tick, std::int32_t rate_num,
                                   std::int32_t rate_den);

// "hh:mm:ss:ff" (hours not wrapped), or with drop-frame counting "hh:mm:ss;ff" (frames 0 and 1 of
// each minute skipped except every tenth minute). Empty for a rate whose numerator or denominator
// is below 1, which no project has.
std::string format_timecode(std::int64_t tick, std::int64_t rate_num, std::int64_t rate_den, bool drop_frame);

}  // namespace velmora::timeline
