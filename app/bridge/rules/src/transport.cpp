#include "velmora/bridge/rules/transport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "velmora/timeline/mapping.hpp"

namespace velmora::bridge::rules {

namespace {

constexpr double kDefaultZoom = 3.0;
constexpr double kFitMargin = 1.05;  // 5 % of the content length left free after its end
constexpr std::int32_t kMaxShuttleRate = 8;

// A double-precision tick back to the int32 tick, truncated and saturated.
std::int32_t to_tick(double t) noexcept {
  if (std::isnan(t)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(t), -2147483648.0, 2147483647.0));
}

}  // namespace

bool has_in_out_range(std::int32_t in_mark, std::int32_t out_mark) noexcept {
  return in_mark >= 0 && out_mark > in_mark;
}

PlayRange play_range(std::int32_t in_mark, std::int32_t out_mark, std::int32_t sequence_end) noexcept {
  if (has_in_out_range(in_mark, out_mark)) return {in_mark, std::min(out_mark, sequence_end)};
  return {0, sequence_end};
}

std::int32_t shuttle_rate(bool playing, std::int32_t rate, bool forward) noexcept {
  if (forward) return playing && rate > 0 ? std::min(2 * rate, kMaxShuttleRate) : 1;
  return playing && rate < 0 ? std::max(2 * rate, -kMaxShuttleRate) : -1;
}

std::int32_t wall_clock_tick(std::int32_t start_tick, std::int32_t start_ms, std::int32_t now_ms, std::int32_t rate_num,
                             std::int32_t rate_den, std::int32_t speed_num, std::int32_t speed_den) noexcept {
  if (rate_num < 1 || rate_den < 1 || speed_num == 0 || speed_den < 1) return start_tick;
  const __int128 elapsed = std::max<__int128>(0, static_cast<__int128>(now_ms) - start_ms);
  const __int128 frames = elapsed * rate_num * speed_num / (static_cast<__int128>(rate_den) * speed_den * 1000);
  const __int128 tick = static_cast<__int128>(start_tick) + frames;
  return static_cast<std::int32_t>(std::clamp<__int128>(tick, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

std::int32_t stepped_playhead(std::int32_t playhead, std::int32_t delta, std::int32_t sequence_end) noexcept {
  const double moved = static_cast<double>(playhead) + static_cast<double>(delta);
  return to_tick(std::max(0.0, std::min(static_cast<double>(sequence_end), moved)));
}

std::int32_t clamped_tick(std::int32_t tick, std::int32_t sequence_end) noexcept {
  return std::max(0, std::min(sequence_end, tick));
}

double clamp_zoom(double zoom, ZoomBounds bounds) noexcept { return std::max(bounds.min, std::min(zoom, bounds.max)); }

float zoom_step(double zoom, std::int32_t points, ZoomBounds bounds) noexcept {
  const timeline::ZoomRange range{bounds.min, bounds.max};
  const float position = static_cast<float>(timeline::zoom_position(zoom, range));
  double moved = static_cast<double>(position) + points;
  moved = std::isnan(moved) ? 100.0 : std::min(std::max(moved, 0.0), 100.0);
  return static_cast<float>(timeline::zoom_at_position(moved, range));
}

double zoom_anchor_tick(std::int32_t playhead, double zoom, double scroll_x, double visible_width) noexcept {
  const double x = static_cast<double>(playhead) * zoom + scroll_x;
  if (x >= 0.0 && x <= visible_width) return playhead;
  return (visible_width * 0.5 - scroll_x) / zoom;
}

double anchored_scroll_x(double old_zoom, double new_zoom, double anchor_tick, double scroll_x) noexcept {
  return std::min((old_zoom - new_zoom) * anchor_tick + scroll_x, 0.0);
}

double fit_zoom(std::int32_t sequence_end, double visible_width, ZoomBounds bounds) noexcept {
  if (sequence_end < 1 || !(visible_width > 0.0)) return kDefaultZoom;
  return clamp_zoom(visible_width / (static_cast<double>(sequence_end) * kFitMargin), bounds);
}

std::int32_t next_track_height_index(std::int32_t index) noexcept {
  const std::int32_t next = static_cast<std::int32_t>((static_cast<std::int64_t>(index) + 1) % 3);
  return next < 0 ? next + 3 : next;
}

}  // namespace velmora::bridge::rules
