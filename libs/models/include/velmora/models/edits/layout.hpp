#pragma once
// Layout edits: where existing clips sit, not what they show. Links between clips are not
// followed: each operation moves only the clips it names. Transitions are left for the caller's
// prune. Every operation makes all of its checks, for every clip it will move, before the first
// change.
//
// Ripple shift from `at` by `delta` on one track:
//     [A....)  [B....)   [C....)           at = start of B, delta = +5
//     [A....)       [B....)   [C....)      every clip starting at or after `at` moves

#include <optional>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

// Returns the new start of the earliest moved clip (shifting from it by -delta undoes the edit),
// or none when no clip starts at or after `at`. Refusals in order: RateMismatch (`at`, then
// `delta`, not at the timeline rate), InvalidTimeRange (zero delta), TrackNotFound,
// InvalidTimeRange (a clip would start before 0), ClipOverlap (a negative delta running into a
// clip that starts before `at`), RateMismatch (a moving clip's start at another rate; the lowest
// ClipId is reported), TimeOverflow.
ModelResult<std::optional<core::RationalTime>> project_shift_track_clips(Project& project, TrackId track,
                                                                         core::RationalTime at,
                                                                         core::RationalTime delta);

// Removes the clip and moves every clip of its track that starts at or after it earlier by its
// length. Returns the removed clip as it was.
ModelResult<Clip> project_ripple_delete_clip(Project& project, ClipId id);

// Moves the clip to `start` on `track` (possibly another track), keeping its id and duration.
ModelResult<void> project_move_clip(Project& project, ClipId id, TrackId track, core::RationalTime start);

// Places a copy (fresh id, no link, all else as the original) at `start` on `track`.
ModelResult<ClipId> project_duplicate_clip(Project& project, ClipId id, TrackId track, core::RationalTime start);

}  // namespace velmora::models
