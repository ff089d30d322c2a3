#pragma once
// The arithmetic behind TimelineActions, without Qt: the play range, shuttle speeds, playhead
// steps, the logarithmic zoom steps, anchored zoom and zoom to fit. Ticks are frames at the
// timeline rate (int32); zoom is pixels per tick; a scroll offset is 0 or negative, so tick t is
// on screen at t × zoom + scroll_x.

#include <cstdint>

namespace velmora::bridge::rules {

// The ticks playback runs over: [start, end]. With an in/out range (in >= 0, out > in) it is
// in .. min(out, sequence end); otherwise 0 .. sequence end.
struct PlayRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const PlayRange&, const PlayRange&) = default;
};

bool has_in_out_range(std::int32_t in_mark, std::int32_t out_mark) noexcept;
PlayRange play_range(std::int32_t in_mark, std::int32_t out_mark, std::int32_t sequence_end) noexcept;

// The next shuttle speed: repeated presses while playing in the same direction double it up to
// 8 (1, 2, 4, 8, 8; reverse -1, -2, -4, -8, -8); any other press starts at 1 or -1.
std::int32_t shuttle_rate(bool playing, std::int32_t rate, bool forward) noexcept;

// The tick playback has reached on the wall clock: start tick + elapsed ms × rate × speed, with
// the rate rate_num / rate_den frames per second and the speed speed_num / speed_den (negative
// plays backwards), rounded toward zero and kept within int32. Time before the start counts as 0;
// an unusable rate or speed (a numerator or denominator below 1, a speed of 0) gives the start.
std::int32_t wall_clock_tick(std::int32_t start_tick, std::int32_t start_ms, std::int32_t now_ms, std::int32_t rate_num,
                             std::int32_t rate_den, std::int32_t speed_num, std::int32_t speed_den) noexcept;

// The playhead after a step of `delta` ticks: within 0 .. sequence end (the upper bound first).
std::int32_t stepped_playhead(std::int32_t playhead, std::int32_t delta, std::int32_t sequence_end) noexcept;
// A seek target within 0 .. sequence end.
std::int32_t clamped_tick(std::int32_t tick, std::int32_t sequence_end) noexcept;

struct ZoomBounds {
  double min = 0.05;
  double max = 40.0;
};

// A zoom within the bounds: the upper bound first, so a minimum above the maximum wins.
double clamp_zoom(double zoom, ZoomBounds bounds) noexcept;

// One step of `points` (±8 for the zoom buttons and keys) along the timeline's logarithmic scale of
// 100 points between the bounds (timeline::zoom_position), as single-precision lengths: from 3.0, +8 gives 5.1212, 8.7421,
// 14.9232, 25.4748, 40. A position that is not a number becomes 100.
float zoom_step(double zoom, std::int32_t points, ZoomBounds bounds) noexcept;

// Which tick a zoom keeps still: the playhead while it is on screen (0 <= x <= visible width,
// both edges included), else the tick at the centre of the visible area.
double zoom_anchor_tick(std::int32_t playhead, double zoom, double scroll_x, double visible_width) noexcept;

// The scroll offset that keeps `anchor_tick` at its place when the zoom changes from `old_zoom`
// to `new_zoom`, never positive (the view never scrolls before tick 0).
double anchored_scroll_x(double old_zoom, double new_zoom, double anchor_tick, double scroll_x) noexcept;

// Zoom to fit: the whole sequence plus 5 % within the visible width, within the bounds; 3.0 for an
// empty sequence or a visible width of 0.
double fit_zoom(std::int32_t sequence_end, double visible_width, ZoomBounds bounds) noexcept;

// The next row size: 0, 1, 2 cycle as 1, 2, 0; an index out of range goes to (index + 1) mod 3.
std::int32_t next_track_height_index(std::int32_t index) noexcept;

}  // namespace velmora::bridge::rules
