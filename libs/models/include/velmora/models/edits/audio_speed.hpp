#pragma once
// Edits of how a clip sounds and how fast it plays: volume and fades, beat marks, pitch lock,
// noise reduction, constant speed with reversal, the speed curve; and the plain removal of a clip.
// All but removal refuse generated clips with a message naming the feature. A refused edit
// changes nothing.
//
// The speed edits recompute the clip's timeline length from its source length S (the source
// duration carried to the timeline rate):
//   no ramp:  D = max(S × den ÷ num, 1)                    (truncating)
//   ramp:     D = max(round(S ÷ (num/den × average)), 1)   (the average is the curve's integral)
// and refuse a length that would run into the next clip (ClipOverlap) or leave 64 bits
// (TimeOverflow).

#include <cstdint>
#include <optional>
#include <vector>

#include "velmora/core/time.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/param.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

inline constexpr float kVolumeMax = 10.0f;

// Takes the clip off its track and out of the clip index; none (and no change) for an unknown id.
// Transitions naming it are left for the caller's prune.
std::optional<Clip> project_remove_clip(Project& project, ClipId id);

// Checks in order: volume finite in 0..=10, fade rates (RateMismatch), clip, media-backed, each
// fade within 0..=duration. Without a volume the volume stays; the fades are always set.
ModelResult<void> project_set_clip_audio(Project& project, ClipId id, std::optional<float> volume,
                                         core::RationalTime fade_in, core::RationalTime fade_out);

// Keeps the ticks inside the source range, sorted and without repeats; returns the old list.
ModelResult<std::vector<std::int64_t>> project_set_clip_beats(Project& project, ClipId id,
                                                              std::vector<std::int64_t> beats);

ModelResult<void> project_set_clip_pitch_lock(Project& project, ClipId id, bool preserve_pitch);
// Returns the previous value.
ModelResult<bool> project_set_clip_denoise(Project& project, ClipId id, bool denoise);

// num and den must both be 1..=2^31-1 ("speed must be positive").
ModelResult<void> project_set_clip_speed(Project& project, ClipId id, std::uint32_t num, std::uint32_t den,
                                         bool reversed);

// A curve must pass the speed-curve checks (keyframes, ticks 0..=1000, speeds 0.05..=100); none
// clears the ramp (the constant 1.0). A clip whose stored speed has a part below 1 (possible only
// from a file) is refused with "speed must be positive".
ModelResult<void> project_set_clip_speed_curve(Project& project, ClipId id, std::optional<Param<float>> curve);

}  // namespace velmora::models
