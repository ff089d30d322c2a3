// Seconds-to-ticks conversions and value range checks of edit commands.
#include "velmora/ai/wire/value_checks.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "velmora/core/format.hpp"

namespace velmora::ai {

namespace {

using core::err;

constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

std::string name_str(std::string_view name) { return std::string(name); }

bool unit_interval(double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; }

}  // namespace

Checked<std::int64_t> seconds_to_frame_count(std::int32_t num, std::int32_t den, std::string_view name,
                                            double seconds) {
  if (!std::isfinite(seconds)) return err(name_str(name) + " must be a finite number");
  const double v = (seconds * static_cast<double>(num)) / static_cast<double>(den);
  if (std::isnan(v) || std::fabs(v) > kMaxExactInteger) {
    return err(name_str(name) + " of " + core::fmt_shortest(seconds) + "s is out of range");
  }
  return static_cast<std::int64_t>(std::llround(v));
}

Checked<core::RationalTime> seconds_to_ticks(core::Rational rate, std::string_view name, double seconds) {
  auto ticks = seconds_to_frame_count(rate.num, rate.den, name, seconds);
  if (!ticks) return err(std::move(ticks).error());
  return core::RationalTime(*ticks, rate);
}

double ticks_to_seconds(core::Rational rate, std::int64_t ticks) {
  if (rate.num == 0) return 0.0;
  return (static_cast<double>(rate.den) / static_cast<double>(rate.num)) * static_cast<double>(ticks);
}

Checked<std::monostate> require_non_negative_seconds(std::string_view name, double seconds) {
  if (seconds < 0.0) {
    return err(name_str(name) + " must not be negative (got " + core::fmt_shortest(seconds) + "s)");
  }
  return std::monostate{};
}

Checked<core::TimeRange> time_range_from_seconds(core::Rational timeline_rate, double start, double duration) {
  if (auto r = require_non_negative_seconds("start", start); !r) return err(std::move(r).error());
  if (duration <= 0.0) return err("duration must be positive (got " + core::fmt_shortest(duration) + "s)");
  auto s = seconds_to_ticks(timeline_rate, "start", start);
  if (!s) return err(std::move(s).error());
  auto d = seconds_to_ticks(timeline_rate, "duration", duration);
  if (!d) return err(std::move(d).error());
  if (d->value < 1) d->value = 1;
  return core::TimeRange(*s, *d);
}

Checked<std::pair<core::TimeRange, core::RationalTime>> source_range_from_seconds(
    core::Rational timeline_rate, const MediaExtent& media, std::string_view position_name, double source_start,
    double source_duration, double position) {
  if (auto r = require_non_negative_seconds("source_start", source_start); !r) return err(std::move(r).error());
  if (source_duration <= 0.0) {
    return err("source_duration must be positive (got " + core::fmt_shortest(source_duration) + "s)");
  }
  if (auto r = require_non_negative_seconds(position_name, position); !r) return err(std::move(r).error());
  auto a = seconds_to_ticks(media.rate, "source_start", source_start);
  if (!a) return err(std::move(a).error());
  auto d = seconds_to_ticks(media.rate, "source_duration", source_duration);
  if (!d) return err(std::move(d).error());
  if (d->value < 1) d->value = 1;
  if (a->value + d->value > media.duration) {
    return err("source range " + core::fmt_fixed(source_start, 3) + "s + " + core::fmt_fixed(source_duration, 3) +
               "s exceeds media " + std::to_string(media.id) + " which is " +
               core::fmt_fixed(ticks_to_seconds(media.rate, media.duration), 3) + "s long");
  }
  auto t = seconds_to_ticks(timeline_rate, position_name, position);
  if (!t) return err(std::move(t).error());
  return std::pair{core::TimeRange(*a, *d), *t};
}

Checked<core::RationalTime> keyframe_tick_in_clip(core::Rational timeline_rate, std::uint64_t clip_id,
                                                  core::TimeRange clip_range, double at) {
  auto tick = seconds_to_ticks(timeline_rate, "at", at);
  if (!tick) return tick;
  const std::int64_t start = clip_range.start.value;
  const std::int64_t end = start + clip_range.duration.value;
  if (tick->value < start || tick->value >= end) {
    return err("keyframe position " + core::fmt_fixed(at, 3) + "s is outside clip " + std::to_string(clip_id) + " (" +
               core::fmt_fixed(ticks_to_seconds(timeline_rate, start), 3) + "s to " +
               core::fmt_fixed(ticks_to_seconds(timeline_rate, end), 3) + "s)");
  }
  return tick;
}

Checked<core::Rational> speed_to_rational(double speed) {
  if (!std::isfinite(speed) || speed < 0.05 || speed > 100.0) {
    return err("speed must be between 0.05 and 100 (got " + core::fmt_shortest(speed) + ")");
  }
  const auto n = static_cast<std::int32_t>(std::llround(speed * 100.0));
  std::int32_t a = n;
  std::int32_t b = 100;
  while (b != 0) {
    const std::int32_t r = a % b;
    a = b;
    b = r;
  }
  const std::int32_t g = a < 2 ? 1 : a;
  return core::Rational(n / g, 100 / g);
}

Checked<float> signed_unit_value(std::string_view name, double value) {
  if (!std::isfinite(value) || value < -1.0 || value > 1.0) {
    return err(name_str(name) + " must be between -1 and 1 (got " + core::fmt_shortest(value) + ")");
  }
  return static_cast<float>(value);
}

Checked<ParamValue> param_value_from_wire(WireClipParam param, std::optional<double> value,
                                          std::optional<WirePoint> position) {
  if (param == WireClipParam::Position) {
    if (!position) return err(std::string("param 'position' needs the 'position' argument as [x, y]"));
    return ParamValue(std::array<float, 2>{static_cast<float>((*position)[0]), static_cast<float>((*position)[1])});
  }
  if (!value) {
    // Named as the user sees the parameter: its variant name, one word with a capital initial.
    std::string shown(wire_name(param));
    shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return err("param '" + shown + "' needs the 'value' argument (a number)");
  }
  return ParamValue(static_cast<float>(*value));
}

Checked<float> mask_feather_from_wire(const WireMask& mask) {
  const double feather = mask.feather.value_or(0.0);
  if (!unit_interval(feather)) {
    return err("mask feather must be between 0 and 1 (got " + core::fmt_shortest(feather) + ")");
  }
  return static_cast<float>(feather);
}

Checked<std::pair<float, float>> chroma_levels_from_wire(const WireChromaKey& chroma) {
  const double strength = chroma.strength.value_or(0.0);
  const double shadow = chroma.shadow.value_or(0.0);
  if (!unit_interval(strength)) {
    return err("chroma strength must be between 0 and 1 (got " + core::fmt_shortest(strength) + ")");
  }
  if (!unit_interval(shadow)) {
    return err("chroma shadow must be between 0 and 1 (got " + core::fmt_shortest(shadow) + ")");
  }
  return std::pair{static_cast<float>(strength), static_cast<float>(shadow)};
}

Checked<float> filter_intensity_from_wire(const WireFilter& filter) {
  const double intensity = filter.intensity.value_or(0.8);
  if (!unit_interval(intensity)) {
    return err("filter intensity must be between 0 and 1 (got " + core::fmt_shortest(intensity) + ")");
  }
  return static_cast<float>(intensity);
}

std::string unknown_filter_message(std::string_view id) {
  return "unknown filter '" + std::string(id) +
         "'; available filters: vivid, warm, cool, mono, fade, chrome, noir, sunset, forest, berry";
}

std::string known_id_list_text(std::vector<std::uint64_t> ids) {
  if (ids.empty()) return "none";
  std::sort(ids.begin(), ids.end());
  constexpr std::size_t kShown = 32;
  std::string out;
  for (std::size_t i = 0; i < ids.size() && i < kShown; ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(ids[i]);
  }
  if (ids.size() > kShown) out += " (and " + std::to_string(ids.size() - kShown) + " more)";
  return out;
}

std::string id_not_found_message(WireIdKind kind, std::uint64_t id, std::vector<std::uint64_t> existing) {
  std::string_view what = "clip";
  std::string_view where = "clips on the timeline";
  switch (kind) {
    case WireIdKind::Clip: break;
    case WireIdKind::Track: what = "track", where = "tracks on the timeline"; break;
    case WireIdKind::Media: what = "media", where = "media in the pool"; break;
    case WireIdKind::Marker: what = "marker", where = "markers on the timeline"; break;
  }
  return std::string(what) + " " + std::to_string(id) + " does not exist; " + std::string(where) + ": " +
         known_id_list_text(std::move(existing));
}

}  // namespace velmora::ai
