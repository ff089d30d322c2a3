#pragma once
// The worker's timeline view model as ProjectState.timeline: every published projection becomes
// the rows QML draws and, built with them, the geometry's view (bridge/timeline_snapshot.hpp).
// Runs on the UI thread, in the projection's update closure.
//
//   globals.project_state().set_timeline(timeline_snapshot_from_projection(projection));

#include <QList>

#include "velmora/bridge/records.hpp"
#include "velmora/bridge/rows.hpp"
#include "velmora/worker/projection.hpp"
#include "velmora/worker/timeline_view.hpp"

namespace velmora::preview_port {

bridge::TimelineSnapshot timeline_snapshot_from_rows(const worker::TimelineSnapshot& rows);

// The library bins' rows (ProjectState.media_items and audio_items), without thumbnails: the
// UI's thumbnail cache fills those in.
struct MediaBinRows {
  QList<bridge::MediaBinItem> media;
  QList<bridge::MediaBinItem> audio;
};
MediaBinRows media_bin_rows(const worker::TimelineSnapshot& rows);

// timeline_rows_rebuild of the projection, then the rows as above.
bridge::TimelineSnapshot timeline_snapshot_from_projection(const worker::ProjectProjection& projection);

// The same for every projection of a running program: it keeps the worker's view model from one
// projection to the next and rebuilds into it, so a large timeline's rows are not laid out in
// freshly mapped memory after every edit. One per program, on the UI thread.
//
//   globals.project_state().set_timeline(timeline_rows.rebuild(projection));
class TimelineRowsRebuild {
 public:
  bridge::TimelineSnapshot rebuild(const worker::ProjectProjection& projection);
  // The worker's view model of the last projection (the library bins are built from it too).
  const worker::TimelineSnapshot& rows() const { return rows_; }

 private:
  worker::TimelineSnapshot rows_;
};

}  // namespace velmora::preview_port
