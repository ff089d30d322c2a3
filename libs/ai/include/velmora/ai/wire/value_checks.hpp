#pragma once
// Conversions of the model's seconds and plain numbers into the project's units, and the range
// checks on them, that need nothing from the project beyond the rates, lengths and ids passed
// in. Each returns the converted value or the exact refusal text the model reads.
//
// Numbers in texts: "{}" is the shortest round-trip decimal without exponent ("2", "0.5",
// "-0", "inf", "NaN"); "{:.3}" exactly three decimals. Ids are bare decimal numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "velmora/ai/wire/decode.hpp"
#include "velmora/ai/wire/values.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"

namespace velmora::ai {

template <class T>
using Checked = core::Result<T, std::string>;

// seconds × num ÷ den, rounded half away from zero. Refuses a value that is not finite ("<name>
// must be a finite number") and a result beyond 2^53 in magnitude ("<name> of <s>s is out of
// range"); a zero denominator makes every value out of range. The sign is not checked.
Checked<std::int64_t> seconds_to_frame_count(std::int32_t num, std::int32_t den, std::string_view name,
                                            double seconds);
Checked<core::RationalTime> seconds_to_ticks(core::Rational rate, std::string_view name, double seconds);

// Ticks back to seconds for the figures in messages: (den ÷ num) × ticks; 0 when num is 0.
double ticks_to_seconds(core::Rational rate, std::int64_t ticks);

// "<name> must not be negative (got <s>s)" below 0; -0 and NaN pass.
Checked<std::monostate> require_non_negative_seconds(std::string_view name, double seconds);

// A timeline range from start and duration seconds: start not negative, duration positive, both
// converted; a positive duration is never shorter than one tick.
Checked<core::TimeRange> time_range_from_seconds(core::Rational timeline_rate, double start, double duration);

// The media a source range is cut from.
struct MediaExtent {
  std::uint64_t id = 0;
  core::Rational rate{};
  std::int64_t duration = 0;  // frames at `rate`
};

// A source range within a media file (at its rate) and the timeline position (named "start" or
// "at") where it is placed. A range ending exactly at the media's end is accepted.
Checked<std::pair<core::TimeRange, core::RationalTime>> source_range_from_seconds(
    core::Rational timeline_rate, const MediaExtent& media, std::string_view position_name, double source_start,
    double source_duration, double position);

// The timeline tick of a keyframe at `at` seconds, which must fall in [clip start, clip end).
Checked<core::RationalTime> keyframe_tick_in_clip(core::Rational timeline_rate, std::uint64_t clip_id,
                                                  core::TimeRange clip_range, double at);

// A speed factor from 0.05 to 100, quantised to hundredths and reduced: 1.5 → 3/2, 2.35 → 47/20.
Checked<core::Rational> speed_to_rational(double speed);

// A slider value from -1 to 1 as a 32-bit float ("<name> must be between -1 and 1 (got <v>)").
Checked<float> signed_unit_value(std::string_view name, double value);

// The value of a clip-parameter keyframe or constant: a scalar, or an [x, y] pair for position.
// Refusals: "param 'position' needs the 'position' argument as [x, y]", and "param '<Name>' needs
// the 'value' argument (a number)" with the parameter as the user sees it ("Opacity").
using ParamValue = std::variant<float, std::array<float, 2>>;
Checked<ParamValue> param_value_from_wire(WireClipParam param, std::optional<double> value,
                                          std::optional<WirePoint> position);

// The parts of the nested wire values checked before the model's own checks: the mask's
// feather (0 when absent), the chroma key's strength and shadow (0 when absent), the filter's
// intensity (0.8 when absent), each within 0..=1.
Checked<float> mask_feather_from_wire(const WireMask& mask);
Checked<std::pair<float, float>> chroma_levels_from_wire(const WireChromaKey& chroma);
Checked<float> filter_intensity_from_wire(const WireFilter& filter);
// "unknown filter '<id>'; available filters: vivid, warm, cool, mono, fade, chrome, noir, sunset,
// forest, berry".
std::string unknown_filter_message(std::string_view id);

// "none", or the ids ascending, the first 32 joined by ", ", then " (and N more)".
std::string known_id_list_text(std::vector<std::uint64_t> ids);
// "clip 9 does not exist; clips on the timeline: 3, 7, 12", and likewise for tracks ("tracks on
// the timeline"), media ("media in the pool") and markers ("markers on the timeline").
std::string id_not_found_message(WireIdKind kind, std::uint64_t id, std::vector<std::uint64_t> existing);

}  // namespace velmora::ai
