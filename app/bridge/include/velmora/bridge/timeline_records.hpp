#pragma once
// The records the timeline geometry callbacks return (TimelineGeometry, TimelineInteraction).
// Each mirrors a result of the geometry library (velmora/timeline/geometry.hpp), whose headers
// say what every field means; lists are arrays of the rows in timeline_rows.hpp.

#include <QMetaType>
#include <QString>
#include <QVariantList>

#include "velmora/bridge/field_macros.hpp"

namespace velmora::bridge {

struct SnapOutcome {
  Q_GADGET
  VELMORA_FIELD(int, guide_tick, 0)
  VELMORA_FIELD(int, start_tick, 0)
  VELMORA_FIELD(bool, snapped, false)
 public:
  bool operator==(const SnapOutcome&) const = default;
};

struct ClipMovePreview {
  Q_GADGET
  VELMORA_FIELD(QString, track_id)
  VELMORA_FIELD(int, marker_tick, 0)
  VELMORA_FIELD(int, length, 0)
  VELMORA_FIELD(int, start_tick, 0)
  VELMORA_FIELD(int, guide_tick, 0)
  VELMORA_FIELD(int, track_row, 0)
  VELMORA_FIELD(bool, snapped, false)
  VELMORA_FIELD(bool, insert, false)
  VELMORA_FIELD(bool, rejected, false)
  VELMORA_FIELD(bool, unchanged, false)
  VELMORA_FIELD(bool, valid, false)
 public:
  bool operator==(const ClipMovePreview&) const = default;
};

struct ClipTrimPreview {
  Q_GADGET
  VELMORA_FIELD(QVariantList, linked)  // ClipSpanRow values
  VELMORA_FIELD(int, length, 0)
  VELMORA_FIELD(int, start_tick, 0)
  VELMORA_FIELD(int, guide_tick, 0)
  VELMORA_FIELD(bool, snapped, false)
  VELMORA_FIELD(bool, unchanged, false)
  VELMORA_FIELD(bool, valid, false)
 public:
  bool operator==(const ClipTrimPreview&) const = default;
};

struct LibraryDropPreview {
  Q_GADGET
  VELMORA_FIELD(QString, track_id)
  VELMORA_FIELD(int, marker_tick, 0)
  VELMORA_FIELD(int, start_tick, 0)
  VELMORA_FIELD(int, guide_tick, 0)
  VELMORA_FIELD(int, track_row, 0)
  VELMORA_FIELD(bool, snapped, false)
  VELMORA_FIELD(bool, insert, false)
 public:
  bool operator==(const LibraryDropPreview&) const = default;
};

struct GroupMovePreview {
  Q_GADGET
  VELMORA_FIELD(QVariantList, spans)  // ClipSpanRow values
  VELMORA_FIELD(QVariantList, moves)  // GroupMoveRow values
  VELMORA_FIELD(int, delta, 0)
  VELMORA_FIELD(int, row_delta, 0)
  VELMORA_FIELD(int, guide_tick, 0)
  VELMORA_FIELD(bool, snapped, false)
  VELMORA_FIELD(bool, unchanged, true)
  VELMORA_FIELD(bool, valid, false)
 public:
  bool operator==(const GroupMovePreview&) const = default;
};

struct CutHit {
  Q_GADGET
  VELMORA_FIELD(QString, clip_id)
  VELMORA_FIELD(int, cut_tick, 0)
  VELMORA_FIELD(int, track_row, 0)
  VELMORA_FIELD(bool, found, false)
 public:
  bool operator==(const CutHit&) const = default;
};

// Zoom and scroll offsets after a wheel or pinch step.
struct ViewStep {
  Q_GADGET
  VELMORA_FIELD(double, zoom, 0.0)
  VELMORA_FIELD(double, scroll_x, 0.0)
  VELMORA_FIELD(double, scroll_y, 0.0)
 public:
  bool operator==(const ViewStep&) const = default;
};

// The timeline body's sizes at the current zoom, track height and panel size.
struct TimelineLayout {
  Q_GADGET
  VELMORA_FIELD(double, row_height, 0.0)
  VELMORA_FIELD(double, row_pitch, 0.0)       // row height + row gap
  VELMORA_FIELD(double, content_width, 0.0)   // the sequence plus five seconds
  VELMORA_FIELD(double, content_height, 0.0)  // the tracks plus the band above them
  VELMORA_FIELD(double, lowest_scroll_x, 0.0)
  VELMORA_FIELD(double, lowest_scroll_y, 0.0)
  VELMORA_FIELD(bool, can_scroll_horizontally, false)
  VELMORA_FIELD(int, end_tick, 0)
 public:
  bool operator==(const TimelineLayout&) const = default;
};

// The ticks and fractional rows a marquee covers.
struct MarqueeRange {
  Q_GADGET
  VELMORA_FIELD(int, tick_low, 0)
  VELMORA_FIELD(int, tick_high, 0)
  VELMORA_FIELD(double, row_low, 0.0)
  VELMORA_FIELD(double, row_high, 0.0)
 public:
  bool operator==(const MarqueeRange&) const = default;
};

}  // namespace velmora::bridge
