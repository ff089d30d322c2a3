#include "velmora/timeline/mapping.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

constexpr double kMarqueeThresholdPx = 3.0;
constexpr double kWheelZoomPerPx = 0.15;      // zoom slider points per wheel pixel
constexpr double kAutoscrollBandPx = 32.0;    // the edge band where auto-scroll speeds up
constexpr double kAutoscrollMaxPx = 16.0;     // px per 16 ms timer step at the edge
constexpr double kRulerSnapPx = 10.0;
constexpr double kContentTailSeconds = 5.0;  // room after the last clip

}  // namespace

double track_height_px(int index) noexcept {
  if (index == 0) return 45.0;
  if (index == 2) return 80.0;
  return 60.0;
}

float tick_x(std::int64_t tick, double zoom) noexcept { return static_cast<float>(static_cast<double>(tick) * zoom); }

Tick pointer_tick(double x, double scroll_x, double zoom) noexcept {
  if (!(zoom > 0)) return 0;
  return std::max<Tick>(round_to_tick((x - scroll_x) / zoom), 0);
}

std::int32_t row_at(double content_y, double pitch) noexcept {
  if (!(pitch > 0) || std::isnan(content_y)) return -1;
  return round_to_tick(std::floor(content_y / pitch) - 1.0);
}

double row_position(double content_y, double pitch) noexcept { return pitch > 0 ? content_y / pitch - 1.0 : -1.0; }

std::int32_t track_drop_index(std::int32_t from, double offset, double row_height, double row_gap,
                              std::int32_t count) noexcept {
  const double last = std::max(count - 1, 0);
  const double pitch = row_height + row_gap;
  double slot = from;
  if (pitch > 0 && !std::isnan(offset)) {
    slot = std::floor(((static_cast<double>(from) + 1.0) * pitch + offset + row_height / 2.0) / pitch) - 1.0;
  }
  return static_cast<std::int32_t>(std::clamp(slot, 0.0, last));
}

double content_width(Tick end_tick, std::int32_t rate_num, std::int32_t rate_den, double zoom) noexcept {
  const double tail = rate_den > 0 ? kContentTailSeconds * rate_num / rate_den : 0.0;
  return (static_cast<double>(end_tick) + tail) * zoom;
}

double content_height(std::int64_t track_count, double row_height, double row_gap) noexcept {
  const auto n = static_cast<double>(std::max<std::int64_t>(track_count, 0) + 1);
  return n * row_height + (n - 1) * row_gap;
}

double lowest_scroll(double visible, double content) noexcept { return std::min(visible - content, 0.0); }

double clamp_scroll(double scroll, double lowest) noexcept { return std::max(lowest, std::min(scroll, 0.0)); }

bool can_scroll(double content, double visible) noexcept { return content > visible + 1.0; }

double zoom_position(double zoom, ZoomRange range) noexcept {
  return 100.0 * std::log(zoom / range.min) / std::log(range.max / range.min);
}

double zoom_at_position(double position, ZoomRange range) noexcept {
  return range.min * std::pow(range.max / range.min, position / 100.0);
}

ViewStep zoom_about_tick(double new_zoom, double anchor_tick, double zoom, double scroll_x, double scroll_y,
                         ZoomRange range) noexcept {
  const double z = std::clamp(new_zoom, range.min, range.max);
  return ViewStep{z, std::min(scroll_x + anchor_tick * (zoom - z), 0.0), scroll_y};
}

ViewStep wheel_step(const WheelInput& in, ZoomRange range) noexcept {
  if (in.zoom_modifier) {
    const double position = std::clamp(zoom_position(in.zoom, range) + kWheelZoomPerPx * in.delta_y, 0.0, 100.0);
    const double anchor = in.zoom > 0 ? (in.pointer_x - in.scroll_x) / in.zoom : 0.0;
    return zoom_about_tick(zoom_at_position(position, range), anchor, in.zoom, in.scroll_x, in.scroll_y, range);
  }
  ViewStep step{in.zoom, in.scroll_x, in.scroll_y};
  if (in.shift) {
    step.scroll_x = clamp_scroll(in.scroll_x + in.delta_y, in.lowest_x);
  } else if (std::fabs(in.delta_x) > std::fabs(in.delta_y)) {
    step.scroll_x = clamp_scroll(in.scroll_x + in.delta_x, in.lowest_x);
  } else {
    step.scroll_y = clamp_scroll(in.scroll_y + in.delta_y, in.lowest_y);
  }
  return step;
}

ViewStep pinch_step(double base_zoom, double scale, double centre_x, double zoom, double scroll_x, double scroll_y,
                    ZoomRange range) noexcept {
  const double anchor = zoom > 0 ? (centre_x - scroll_x) / zoom : 0.0;
  return zoom_about_tick(base_zoom * scale, anchor, zoom, scroll_x, scroll_y, range);
}

double autoscroll_speed(double pointer, double start, double length) noexcept {
  if (start + kAutoscrollBandPx > pointer) {
    return kAutoscrollMaxPx * std::clamp((start + kAutoscrollBandPx - pointer) / kAutoscrollBandPx, 0.0, 1.0);
  }
  const double far_band = start + length - kAutoscrollBandPx;
  if (pointer > far_band) return -kAutoscrollMaxPx * std::clamp((pointer - far_band) / kAutoscrollBandPx, 0.0, 1.0);
  return 0.0;
}

bool marquee_started(double x0, double y0, double x1, double y1) noexcept {
  return std::fabs(x1 - x0) > kMarqueeThresholdPx || std::fabs(y1 - y0) > kMarqueeThresholdPx;
}

MarqueeRange marquee_range(double x0, double y0, double x1, double y1, double zoom, double pitch) noexcept {
  MarqueeRange r;
  if (zoom > 0) {
    r.tick_low = round_to_tick(std::min(x0, x1) / zoom);
    r.tick_high = round_to_tick(std::max(x0, x1) / zoom);
  }
  r.row_low = row_position(std::min(y0, y1), pitch);
  r.row_high = row_position(std::max(y0, y1), pitch);
  return r;
}

Tick ruler_tick(double x, double origin, double zoom) noexcept {
  // Rounded in double, then held as the UI's single-precision length before it becomes a tick.
  const auto t = static_cast<float>(std::round((x - origin) / zoom));
  if (!(t > 0.0f)) return 0;
  if (t >= 2147483647.0f) return kTickMax;
  return static_cast<Tick>(t);
}

std::int32_t ruler_snap_threshold(double zoom, bool snap_enabled) noexcept {
  if (!snap_enabled) return 0;
  if (!(zoom > 0)) return 1;
  return std::max<Tick>(round_to_tick(kRulerSnapPx / zoom), 1);
}

Tick seek_playhead(Tick snapped, Tick end_tick) noexcept { return std::max<Tick>(std::min(end_tick, snapped), 0); }

}  // namespace velmora::timeline
