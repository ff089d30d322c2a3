#pragma once
// What the marks drawn on a clip block commit when they are dragged: a keyframe mark's landing
// tick and a fade handle's length. The block previews the same values while the pointer moves,
// so what the user sees before the release is what the release sends.

#include <optional>

#include "velmora/timeline/ticks.hpp"

namespace velmora::timeline {

// Where a keyframe dragged from `dragged` lands after `drag_dx` pixels: dragged + round(drag_dx ÷
// pixels_per_tick) (halves away from zero), kept within the clip's ticks [start, start +
// duration − 1]. A clip without ticks (duration 0 or less) gives its start; a scale that is not
// positive moves nothing.
//
//        start                      start + duration − 1
//          |<-------- the clip's ticks -------->|
//   drop:  max(start, min(dragged + d, start + duration − 1))
Tick keyframe_drop_tick(Tick dragged, double drag_dx, double pixels_per_tick, Tick start, Tick duration) noexcept;

// The fade length a fade handle released at `boundary_px` from its clip edge commits:
// boundary_px ÷ block_width × duration_seconds, computed in double precision and kept as a
// 32-bit float. None while the block has no width (nothing can be measured against it).
std::optional<float> fade_seconds(double boundary_px, double block_width, double duration_seconds) noexcept;

}  // namespace velmora::timeline
