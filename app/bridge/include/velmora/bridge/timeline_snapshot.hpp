#pragma once
// Building ProjectState.timeline: the rows QML draws and, beside them, the same timeline as the
// geometry library reads it, so the geometry callbacks never convert rows while the pointer moves.
//
//   globals.project_state().set_timeline(make_timeline_snapshot(header, tracks, markers));

#include <QList>
#include <memory>

#include "velmora/bridge/records.hpp"
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/timeline/view.hpp"

namespace velmora::bridge {

// `header` gives the project name, rate and canvas; its own rows are replaced.
TimelineSnapshot make_timeline_snapshot(TimelineSnapshot header, const QList<TimelineTrackRow>& tracks,
                                        const QList<TimelineMarkerRow>& markers);

// The geometry's view of a snapshot; an empty timeline at the snapshot's rate when it was not
// built by make_timeline_snapshot.
std::shared_ptr<const timeline::TimelineView> geometry_of(const TimelineSnapshot& snapshot);

}  // namespace velmora::bridge
