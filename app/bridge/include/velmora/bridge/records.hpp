#pragma once
// Records the UI globals hold or their callbacks take and return.

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "velmora/bridge/field_macros.hpp"
#include "velmora/timeline/view.hpp"

namespace velmora::bridge {

// The timeline view model that ProjectState.timeline holds, replaced whole with each published
// projection; the geometry callbacks take it as their first argument. Before the first
// projection it is an empty timeline at 24 fps on a 1920 × 1080 black canvas.
//
// `tracks` and `markers` are what QML draws; `geometry` is the same timeline as the geometry
// library reads it. Both are built together by make_timeline_snapshot (timeline_snapshot.hpp),
// so two snapshots that share their geometry hold the same rows.
struct TimelineSnapshot {
  Q_GADGET
  VELMORA_FIELD(QString, project_name)
  VELMORA_FIELD(QString, project_rules)
  VELMORA_FIELD(int, rate_num, 24)
  VELMORA_FIELD(int, rate_den, 1)
  VELMORA_FIELD(bool, drop_frame, false)
  VELMORA_FIELD(int, canvas_aspect, 0)
  VELMORA_FIELD(int, canvas_width, 1920)
  VELMORA_FIELD(int, canvas_height, 1080)
  VELMORA_FIELD(QColor, canvas_background, QColor(0, 0, 0))
  VELMORA_FIELD(QVariantList, tracks)   // TimelineTrackRow values, the top lane first
  VELMORA_FIELD(QVariantList, markers)  // TimelineMarkerRow values
  VELMORA_FIELD(QVariantList, media)    // ProjectMediaRow values, by media id
 public:
  std::shared_ptr<const timeline::TimelineView> geometry;

  bool operator==(const TimelineSnapshot& o) const {
    const bool same_header = project_name == o.project_name && project_rules == o.project_rules &&
                             rate_num == o.rate_num && rate_den == o.rate_den && drop_frame == o.drop_frame &&
                             canvas_aspect == o.canvas_aspect && canvas_width == o.canvas_width &&
                             canvas_height == o.canvas_height && canvas_background == o.canvas_background;
    // Rows built together share one geometry; comparing that pointer spares a walk of every clip.
    return same_header && geometry == o.geometry && (geometry != nullptr || (tracks == o.tracks && markers == o.markers && media == o.media));
  }
};

// The timeline selection: the primary clip, its track and every selected id.
struct TimelineSelection {
  Q_GADGET
  VELMORA_FIELD(QString, clip_id)
  VELMORA_FIELD(QString, track_id)
  VELMORA_FIELD(QStringList, ids)
 public:
  bool operator==(const TimelineSelection&) const = default;
};

// Frame rate and end tick of a sequence; 0/0 and 0 when nothing measured it.
struct SequenceMeasure {
  Q_GADGET
  VELMORA_FIELD(int, rate_num, 0)
  VELMORA_FIELD(int, rate_den, 0)
  VELMORA_FIELD(int, end_tick, 0)
 public:
  bool operator==(const SequenceMeasure&) const = default;
};

// A clip looked up by its track and id (InspectorState.lookup_clip). `found` is false, and every
// other field zero, when the track does not hold the clip.
struct ClipLookup {
  Q_GADGET
  VELMORA_FIELD(bool, found, false)
  VELMORA_FIELD(int, clip_start_tick, 0)
  VELMORA_FIELD(int, clip_duration_ticks, 0)
  // the clip offers extract audio (a media clip with sound)
  VELMORA_FIELD(bool, extract_flag, false)
  // the flag of the clip's track that rules extract audio out (not a video track)
  VELMORA_FIELD(bool, track_flag, false)
 public:
  bool operator==(const ClipLookup&) const = default;
};

// A transform worked out by a canvas gesture or a nudge: the seven transform values in the
// model's order (anchor, opacity, position, rotation, scale), the snap guides and flags. An
// invalid result has every field zero.
struct TransformDragResult {
  Q_GADGET
  VELMORA_FIELD(double, anchor_x, 0.0)
  VELMORA_FIELD(double, anchor_y, 0.0)
  VELMORA_FIELD(double, guide_x, 0.0)
  VELMORA_FIELD(double, guide_y, 0.0)
  VELMORA_FIELD(double, opacity, 0.0)
  VELMORA_FIELD(double, position_x, 0.0)
  VELMORA_FIELD(double, position_y, 0.0)
  VELMORA_FIELD(double, rotation, 0.0)
  VELMORA_FIELD(double, scale, 0.0)
  VELMORA_FIELD(bool, changed, false)
  VELMORA_FIELD(bool, snapped_horizontal, false)
  VELMORA_FIELD(bool, snapped_vertical, false)
  VELMORA_FIELD(bool, valid, false)
 public:
  bool operator==(const TransformDragResult&) const = default;
};

// The transform shown live while a gesture runs, normalised as the model keeps it.
struct LiveTransform {
  Q_GADGET
  VELMORA_FIELD(double, anchor_x, 0.0)
  VELMORA_FIELD(double, anchor_y, 0.0)
  VELMORA_FIELD(double, opacity, 1.0)
  VELMORA_FIELD(double, position_x, 0.0)
  VELMORA_FIELD(double, position_y, 0.0)
  VELMORA_FIELD(double, rotation, 0.0)
  VELMORA_FIELD(double, scale, 1.0)
 public:
  bool operator==(const LiveTransform&) const = default;
};

}  // namespace velmora::bridge
