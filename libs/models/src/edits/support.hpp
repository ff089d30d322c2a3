#pragma once
// Shared pieces of the checked edit operations: locating a clip with the standard refusals,
// overflow-checked tick arithmetic, and the retimed length of a media clip.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models::edits_detail {

using core::err;

// Where a clip lives: its track's id, the track and the clip itself (all non-null).
struct ClipPlace {
  TrackId track_id;
  Track* track = nullptr;
  Clip* clip = nullptr;
};

// The clip index names the track (else ClipNotFound), the track exists (else TrackNotFound), and
// the track holds the clip (else ClipNotFound).
ModelResult<ClipPlace> locate_clip(Project& project, ClipId id);

// As locate_clip, but a clip on an Audio track is refused with TrackCannotHoldClip before the
// clip itself is looked at (the visual edits' track check).
ModelResult<ClipPlace> locate_visual_clip(Project& project, ClipId id);

// The track checks alone, for edits that make further checks before they fetch the clip: the
// clip index names the track (else ClipNotFound), the track exists (else TrackNotFound) and, for
// the visual form, is not an Audio track (else TrackCannotHoldClip). `clip` is left null.
ModelResult<ClipPlace> locate_track(Project& project, ClipId id);
ModelResult<ClipPlace> locate_visual_track(Project& project, ClipId id);
// Fills in the clip of a located track: ClipNotFound when the track does not hold it (an index
// read from a damaged file may name a clip its track lacks).
ModelResult<ClipPlace> with_clip(ClipPlace place, ClipId id);

// ClipNotFound for an id that no track holds.
ModelResult<Clip*> find_clip(Project& project, ClipId id);
// As find_clip, also giving the clip's track; every failure is ClipNotFound.
ModelResult<ClipPlace> find_clip_place(Project& project, ClipId id);

inline ModelError clip_not_found(ClipId id) { return ModelError::ClipNotFound{id}; }
inline ModelError invalid(std::string message) { return ModelError::invalid_parameter(std::move(message)); }

// --- overflow-checked tick arithmetic ---

inline std::optional<std::int64_t> narrow_i64(__int128 v) noexcept {
  if (v < std::numeric_limits<std::int64_t>::min() || v > std::numeric_limits<std::int64_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(v);
}
inline std::optional<std::int64_t> checked_add(std::int64_t a, std::int64_t b) noexcept {
  return narrow_i64(static_cast<__int128>(a) + b);
}
inline std::optional<std::int64_t> checked_sub(std::int64_t a, std::int64_t b) noexcept {
  return narrow_i64(static_cast<__int128>(a) - b);
}
// value × mul ÷ div, the division truncating toward zero; `div` must be at least 1.
inline std::optional<std::int64_t> checked_mul_div(std::int64_t value, std::int64_t mul, std::int64_t div) noexcept {
  return narrow_i64(static_cast<__int128>(value) * mul / div);
}

// The range's end tick (start + duration values); TimeOverflow when it leaves 64 bits.
ModelResult<std::int64_t> range_end_ticks(const core::TimeRange& range);

// A tick count carried from one rate to another (0 for unusable rates, rounded half away from
// zero); TimeOverflow instead of a wrapped value.
ModelResult<std::int64_t> rescale_ticks(std::int64_t value, core::Rational from, core::Rational to);

// A playback speed may reach a division only when both parts are at least 1.
inline bool speed_is_usable(core::Rational speed) noexcept { return speed.num >= 1 && speed.den >= 1; }

// The timeline length of a media clip whose source is `source_ticks` long (at the timeline rate)
// when played at num/den with a speed curve of average `average`: without a ramp
// max(S × den ÷ num, 1) truncating; with one S ÷ (num/den × A) rounded half away from zero, at
// least 1, or max(S, 1) when that factor is not positive. TimeOverflow when the result leaves
// 64 bits. num and den must be at least 1.
ModelResult<std::int64_t> retimed_duration(std::int64_t source_ticks, core::Rational speed, bool has_ramp,
                                           double average);

// Refuses a range whose end leaves 64 bits (TimeOverflow), then runs the track's overlap test
// (its error as it comes, ClipOverlap naming the track on an overlap).
ModelResult<void> require_free_range(const Track& track, TrackId track_id, const core::TimeRange& range,
                                     std::optional<ClipId> ignore);

// The float as the shortest text that reads back as the same 32-bit value ("1.5", "NaN", "inf").
std::string float_text(float v);

}  // namespace velmora::models::edits_detail
