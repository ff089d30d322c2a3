#pragma once
// The timeline's geometry, without Qt: the single source of every position the timeline shows
// and of every edit a gesture commits. QML draws and forwards input; it asks these functions
// (through the bridge's value-returning callbacks of TimelineGeometry, TimelineGeometryAux,
// TimelineInteraction and SequenceMetrics) where things are, and the same call that decides what
// a ghost or a guide shows while the pointer moves decides what the release commits.
//
//   view.hpp          TimelineView: lanes (row 0 on top) of clip spans, marker ticks, the rate
//   ticks.hpp         32-bit ticks, saturating sums, rounding halves away from zero
//   mapping.hpp       tick ↔ x, y ↔ row, content size, scroll limits, wheel, pinch, edge
//                     auto-scroll, marquee range, ruler seek
//   ruler.hpp         ruler ticks and labels, timecode
//   extent.hpp        the end of the content
//   snap.hpp          span snapping, clip move, trim and library drop previews, magnetic main lane
//   selection.hpp     select, toggle, marquee, prune, outlines, group move preview
//   clip_filters.hpp  id filters and the marquee hit test over clip refs
//   cut_hit.hpp       the cut under a transition drag
//
// Conventions: a tick is a frame at the timeline rate (int32); zoom is pixels per tick; tick t is
// at x = t × zoom in lane content coordinates; scroll offsets are 0 or negative; row r of the
// lanes occupies content y [(r + 1) × pitch, (r + 2) × pitch); spans are half-open. Nothing here
// keeps state, allocates beyond its result, or reports an error: unusable input gives the empty
// or unchanged result each header names.

#include "velmora/timeline/clip_filters.hpp"
#include "velmora/timeline/cut_hit.hpp"
#include "velmora/timeline/extent.hpp"
#include "velmora/timeline/mapping.hpp"
#include "velmora/timeline/ruler.hpp"
#include "velmora/timeline/selection.hpp"
#include "velmora/timeline/snap.hpp"
#include "velmora/timeline/ticks.hpp"
#include "velmora/timeline/view.hpp"
