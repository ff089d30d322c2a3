#pragma once
// Cutting and re-ranging clips.
//
// Split at tick t:            [ clip ............................ )
//                             [ left: start..t ) [ right: t..end )   the right part is a new clip
// Both parts keep showing the frames the clip showed there: the source range is cut at the frame
// shown at t, the speed curve is cut at the same fraction, and the right part's keyframes move
// by -left so they stay where they were on the timeline.
//
// Trim: a new timeline range for the clip; the source range follows by the clip's constant speed
// (the ramp is not consulted). Every check of both operations runs before the first change.

#include <cstdint>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

// Returns the new right part's id. Refusals: ClipNotFound, RateMismatch (tick not at the
// timeline rate), InvalidTimeRange (tick on or outside the clip's edges, a source too short to
// cut, or a cut that would give a part no frame of its own), the refusals of clip_check_split,
// of the speed-curve split and of the source-time mapping, MediaNotFound, TimeOverflow.
ModelResult<ClipId> project_split_clip(Project& project, ClipId id, core::RationalTime tick);

// Whether a split into parts of `left` and `right` ticks keeps fades, animations and animated
// content intact. At rate num/den the combo phase is P = round(num/den) and an entrance or exit
// animation lasts min(max(n div 2, 1), ceil(num/(2 den))) ticks of an n-tick span.
ModelResult<void> clip_check_split(const Clip& clip, std::int64_t left, std::int64_t right, std::int32_t rate_num,
                                   std::int32_t rate_den);

// Checks in order: positive duration (InvalidTimeRange), clip, rates of the range's start and
// duration (RateMismatch), free range on the clip's track, then for media clips the new source
// range (MediaNotFound, SourceOutOfBounds; images clamp a negative start to 0). A stored speed
// with a part below 1 (possible only from a file) is refused with "speed must be positive".
ModelResult<void> project_trim_clip(Project& project, ClipId id, const core::TimeRange& range);

}  // namespace velmora::models
