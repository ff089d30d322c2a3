#pragma once
// Records the UI globals hold or their callbacks take and return.

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "velmora/bridge/field_macros.hpp"

namespace velmora::bridge {

// The timeline view model that ProjectState.timeline holds, replaced whole with each published
// projection. The timeline's own rows (tracks with their clips, markers, media) are added with
// the timeline issues; the geometry callbacks take this record as their first argument.
struct TimelineSnapshot {
  Q_GADGET
  VELMORA_FIELD(QString, project_name)
  VELMORA_FIELD(QString, project_rules)
  VELMORA_FIELD(int, rate_num, 0)
  VELMORA_FIELD(int, rate_den, 0)
  VELMORA_FIELD(bool, drop_frame, false)
  VELMORA_FIELD(int, canvas_aspect, 0)
  VELMORA_FIELD(int, canvas_width, 0)
  VELMORA_FIELD(int, canvas_height, 0)
  VELMORA_FIELD(QColor, canvas_background)
 public:
  bool operator==(const TimelineSnapshot&) const = default;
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
