#pragma once
// View mapping of the timeline body: ticks to pixels and back, rows to heights, the size of the
// scrollable content, how far it scrolls, and the three ways the view moves (wheel, pinch, edge
// auto-scroll). Every position the body, the ruler and the overlays draw comes from here.
//
// Coordinates:
//   - zoom is pixels per tick; tick t lies at x = t × zoom in lane content coordinates and at
//     t × zoom + scroll_x in the lane viewport. Scroll offsets are 0 or negative.
//   - lane content y: one empty band of one pitch on top, then row r from (r + 1) × pitch to
//     (r + 2) × pitch, pitch = row height + row gap. A content y lies in row floor(y / pitch) − 1.
//   - pixels to ticks round to the nearest tick, halves away from zero.

#include <cstdint>

#include "velmora/timeline/ticks.hpp"

namespace velmora::timeline {

// The zoom bounds of TimelineActions (zoom_min, zoom_max).
struct ZoomRange {
  double min = 0.05;
  double max = 40.0;
};

// Height of one track row for TimelineState.track_height_index: 45, 60 or 80 (60 for any other).
double track_height_px(int index) noexcept;

// x of a tick in lane content coordinates: the product in double precision, rounded to single
// precision as the UI holds lengths.
float tick_x(std::int64_t tick, double zoom) noexcept;

// The tick under a pointer at viewport x: round((x − scroll_x) ÷ zoom), at least 0. A zoom that is
// not positive gives 0.
Tick pointer_tick(double x, double scroll_x, double zoom) noexcept;

// The row of a lane content y (−1 for the band above the first lane), and the same as a
// fractional row number (y ÷ pitch − 1). A pitch that is not positive gives row −1.
std::int32_t row_at(double content_y, double pitch) noexcept;
double row_position(double content_y, double pitch) noexcept;

// Where a dragged track header lands: the display index (0 on top) of the row whose pitch slot
// holds the header's centre, for a header that began at display index `from` and moved `offset`
// px, within 0 .. max(count − 1, 0). It moves one slot down once it travels half a row plus the
// gap, one slot up once it travels more than half a row. A pitch that is not positive or a
// travel that is not a number keeps `from` (within the same bounds).
std::int32_t track_drop_index(std::int32_t from, double offset, double row_height, double row_gap,
                              std::int32_t count) noexcept;

// Scrollable content: the sequence plus five seconds wide, the tracks plus the top band high.
double content_width(Tick end_tick, std::int32_t rate_num, std::int32_t rate_den, double zoom) noexcept;
double content_height(std::int64_t track_count, double row_height, double row_gap) noexcept;
// The most negative scroll offset: min(visible − content, 0).
double lowest_scroll(double visible, double content) noexcept;
// An offset kept within [lowest, 0].
double clamp_scroll(double scroll, double lowest) noexcept;
// The horizontal scroll bar exists while the content is more than 1 px wider than the lanes.
bool can_scroll(double content, double visible) noexcept;

// Where the view ends up after a step.
struct ViewStep {
  double zoom = 0;
  double scroll_x = 0;
  double scroll_y = 0;
  friend bool operator==(const ViewStep&, const ViewStep&) = default;
};

// The zoom slider's logarithmic position 0..100 between the bounds, and back.
double zoom_position(double zoom, ZoomRange range) noexcept;
double zoom_at_position(double position, ZoomRange range) noexcept;

// A new zoom that keeps `anchor_tick` at its place on screen: the zoom clamped to the range,
// scroll_x := min(scroll_x + anchor_tick × (old zoom − new zoom), 0). The lowest offset is
// applied afterwards by the body (clamp_scroll), as the content size follows the zoom.
ViewStep zoom_about_tick(double new_zoom, double anchor_tick, double zoom, double scroll_x, double scroll_y,
                         ZoomRange range) noexcept;

struct WheelInput {
  double zoom = 0;
  double scroll_x = 0;
  double scroll_y = 0;
  double lowest_x = 0;   // the lowest allowed offsets
  double lowest_y = 0;
  double pointer_x = 0;  // in the lane viewport
  double delta_x = 0;
  double delta_y = 0;
  bool zoom_modifier = false;  // control or meta held
  bool shift = false;
};

// One wheel event: with control or meta, a zoom step of 0.15 × delta_y on the log position about
// the tick under the pointer; with shift, delta_y scrolls horizontally; otherwise the larger
// delta scrolls its own axis (equal magnitudes scroll vertically).
ViewStep wheel_step(const WheelInput& in, ZoomRange range) noexcept;

// One pinch update: zoom = base × scale within the range, about the tick under the centre.
ViewStep pinch_step(double base_zoom, double scale, double centre_x, double zoom, double scroll_x, double scroll_y,
                    ZoomRange range) noexcept;

// Edge auto-scroll speed (px per timer step) for a pointer along one axis of the lanes, which
// start at `start` and are `length` long: +16 at the start edge and beyond, falling linearly to 0
// at 32 px inside; −16 at the far edge likewise; 0 in between.
double autoscroll_speed(double pointer, double start, double length) noexcept;

// The rubber band: a drag from empty lane space becomes a marquee once the pointer is more than
// 3 px from the press point along either axis.
bool marquee_started(double x0, double y0, double x1, double y1) noexcept;

// The ticks and fractional rows a marquee covers (content coordinates of its two corners).
struct MarqueeRange {
  Tick tick_low = 0;
  Tick tick_high = 0;
  double row_low = 0;
  double row_high = 0;
  friend bool operator==(const MarqueeRange&, const MarqueeRange&) = default;
};
MarqueeRange marquee_range(double x0, double y0, double x1, double y1, double zoom, double pitch) noexcept;

// The ruler's seek: the tick under ruler x with the content origin at `origin`, rounded, at least
// 0 (not-a-number gives 0).
Tick ruler_tick(double x, double origin, double zoom) noexcept;
// The ruler's 10 px snap distance in ticks: max(round(10 ÷ zoom), 1) while snapping is on, else 0.
std::int32_t ruler_snap_threshold(double zoom, bool snap_enabled) noexcept;
// A seek's playhead: the snapped tick, never past the sequence end, never below 0.
Tick seek_playhead(Tick snapped, Tick end_tick) noexcept;

}  // namespace velmora::timeline
