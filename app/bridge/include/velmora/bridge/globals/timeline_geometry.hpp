#pragma once
// TimelineGeometry: pure timeline geometry callbacks (handlers: the timeline geometry routines,
// installed by wire_timeline_geometry). Without a handler each returns its type's default.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"
#include "velmora/bridge/timeline_records.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineGeometry : public QObject {
  Q_OBJECT

 public:
  explicit TimelineGeometry(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Spans of the selected clips (ClipSpanRow values), in timeline order.
  Q_INVOKABLE QVariantList selection_spans(const velmora::bridge::TimelineSnapshot& timeline, const QStringList& ids) const {
    return selection_spans_handler(timeline, ids);
  }
  // Snapped placement of a clip move.
  Q_INVOKABLE velmora::bridge::ClipMovePreview clip_move_preview(const velmora::bridge::TimelineSnapshot& timeline,
                                                                const QString& track_id, const QString& clip_id,
                                                                int tick_delta, int target_row, int playhead,
                                                                int snap_threshold, bool magnet) const {
    return clip_move_preview_handler(timeline, track_id, clip_id, tick_delta, target_row, playhead, snap_threshold, magnet);
  }
  // Snapped trim of one edge.
  Q_INVOKABLE velmora::bridge::ClipTrimPreview clip_trim_preview(const velmora::bridge::TimelineSnapshot& timeline,
                                                                const QString& track_id, const QString& clip_id,
                                                                bool from_start, int tick_delta, int playhead,
                                                                int snap_threshold, bool follow_links, bool magnet) const {
    return clip_trim_preview_handler(timeline, track_id, clip_id, from_start, tick_delta, playhead, snap_threshold,
                                     follow_links, magnet);
  }
  // Snapped move of the whole selection with the clip under the pointer.
  Q_INVOKABLE velmora::bridge::GroupMovePreview group_move_preview(const velmora::bridge::TimelineSnapshot& timeline,
                                                                  const QStringList& ids, const QString& anchor_track_id,
                                                                  const QString& anchor_clip_id, int tick_delta,
                                                                  int target_row, int playhead, int snap_threshold) const {
    return group_move_preview_handler(timeline, ids, anchor_track_id, anchor_clip_id, tick_delta, target_row, playhead,
                                      snap_threshold);
  }
  // Placement of a library drop (kind: the lane kind the item needs).
  Q_INVOKABLE velmora::bridge::LibraryDropPreview library_drop_preview(const velmora::bridge::TimelineSnapshot& timeline,
                                                                      int kind, int length, int start, int target_row,
                                                                      int playhead, int snap_threshold, bool magnet) const {
    return library_drop_preview_handler(timeline, kind, length, start, target_row, playhead, snap_threshold, magnet);
  }
  // The cut between two abutting clips under a transition drag.
  Q_INVOKABLE velmora::bridge::CutHit cut_hit(const velmora::bridge::TimelineSnapshot& timeline, int tick, int row,
                                             int threshold) const {
    return cut_hit_handler(timeline, tick, row, threshold);
  }
  // A span snapped to clip edges, markers and the playhead.
  Q_INVOKABLE velmora::bridge::SnapOutcome snap_span(const velmora::bridge::TimelineSnapshot& timeline,
                                                    const QString& track_id, const QString& clip_id, int start,
                                                    int length, int snap_threshold, int playhead) const {
    return snap_span_handler(timeline, track_id, clip_id, start, length, snap_threshold, playhead);
  }

  // View mapping of the timeline body.
  // Row height and pitch, content size and scroll limits for the zoom, track height and panel.
  Q_INVOKABLE velmora::bridge::TimelineLayout view_layout(const velmora::bridge::TimelineSnapshot& timeline, double zoom,
                                                         int track_height_index, double row_gap, double lanes_width,
                                                         double lanes_height) const {
    return view_layout_handler(timeline, zoom, track_height_index, row_gap, lanes_width, lanes_height);
  }
  // One wheel event: a zoom step about the pointer (control or meta) or a scroll.
  Q_INVOKABLE velmora::bridge::ViewStep wheel_step(double zoom, double scroll_x, double scroll_y, double lowest_x,
                                                  double lowest_y, double pointer_x, double delta_x, double delta_y,
                                                  bool zoom_modifier, bool shift, double zoom_min, double zoom_max) const {
    return wheel_step_handler(zoom, scroll_x, scroll_y, lowest_x, lowest_y, pointer_x, delta_x, delta_y, zoom_modifier,
                              shift, zoom_min, zoom_max);
  }
  // One pinch update: the start zoom times the scale, about the gesture's centre.
  Q_INVOKABLE velmora::bridge::ViewStep pinch_step(double base_zoom, double scale, double centre_x, double zoom,
                                                  double scroll_x, double scroll_y, double zoom_min,
                                                  double zoom_max) const {
    return pinch_step_handler(base_zoom, scale, centre_x, zoom, scroll_x, scroll_y, zoom_min, zoom_max);
  }
  // The tick under a pointer at lane viewport x, at least 0.
  Q_INVOKABLE int pointer_tick(double x, double scroll_x, double zoom) const { return pointer_tick_handler(x, scroll_x, zoom); }
  // A press on empty lanes became a marquee (more than 3 px along either axis).
  Q_INVOKABLE bool marquee_started(double x0, double y0, double x1, double y1) const {
    return marquee_started_handler(x0, y0, x1, y1);
  }
  // Ticks and fractional rows a marquee covers (content coordinates of its corners).
  Q_INVOKABLE velmora::bridge::MarqueeRange marquee_range(double x0, double y0, double x1, double y1, double zoom,
                                                         double row_pitch) const {
    return marquee_range_handler(x0, y0, x1, y1, zoom, row_pitch);
  }
  // Edge auto-scroll speed along one axis of the lanes (px per 16 ms step).
  Q_INVOKABLE double autoscroll_speed(double pointer, double start, double length) const {
    return autoscroll_speed_handler(pointer, start, length);
  }
  // Where a keyframe mark dragged from `dragged` by `drag_dx` px lands, kept within the clip.
  Q_INVOKABLE int keyframe_drop_tick(int dragged, double drag_dx, double px_per_tick, int start, int duration) const {
    return keyframe_drop_tick_handler(dragged, drag_dx, px_per_tick, start, duration);
  }
  // The fade length a fade handle released `boundary_px` from its clip edge commits; −1 while the
  // block has no width.
  Q_INVOKABLE double fade_seconds(double boundary_px, double block_width, double duration_seconds) const {
    return fade_seconds_handler(boundary_px, block_width, duration_seconds);
  }
  // The zoom slider's logarithmic position 0..100 between the zoom bounds, and the zoom of a position.
  Q_INVOKABLE double zoom_position(double zoom, double zoom_min, double zoom_max) const {
    return zoom_position_handler(zoom, zoom_min, zoom_max);
  }
  Q_INVOKABLE double zoom_at_position(double position, double zoom_min, double zoom_max) const {
    return zoom_at_position_handler(position, zoom_min, zoom_max);
  }
  // The display index a track header dragged from `from_index` by `offset` px lands on.
  Q_INVOKABLE int track_drop_index(int from_index, double offset, double row_height, double row_gap,
                                   int track_count) const {
    return track_drop_index_handler(from_index, offset, row_height, row_gap, track_count);
  }

  Handler<QVariantList(const TimelineSnapshot&, const QStringList&)> selection_spans_handler;
  Handler<ClipMovePreview(const TimelineSnapshot&, const QString&, const QString&, int, int, int, int, bool)>
      clip_move_preview_handler;
  Handler<ClipTrimPreview(const TimelineSnapshot&, const QString&, const QString&, bool, int, int, int, bool, bool)>
      clip_trim_preview_handler;
  Handler<GroupMovePreview(const TimelineSnapshot&, const QStringList&, const QString&, const QString&, int, int, int, int)>
      group_move_preview_handler;
  Handler<LibraryDropPreview(const TimelineSnapshot&, int, int, int, int, int, int, bool)> library_drop_preview_handler;
  Handler<CutHit(const TimelineSnapshot&, int, int, int)> cut_hit_handler;
  Handler<SnapOutcome(const TimelineSnapshot&, const QString&, const QString&, int, int, int, int)> snap_span_handler;
  Handler<TimelineLayout(const TimelineSnapshot&, double, int, double, double, double)> view_layout_handler;
  Handler<ViewStep(double, double, double, double, double, double, double, double, bool, bool, double, double)>
      wheel_step_handler;
  Handler<ViewStep(double, double, double, double, double, double, double, double)> pinch_step_handler;
  Handler<int(double, double, double)> pointer_tick_handler;
  Handler<bool(double, double, double, double)> marquee_started_handler;
  Handler<MarqueeRange(double, double, double, double, double, double)> marquee_range_handler;
  Handler<double(double, double, double)> autoscroll_speed_handler;
  Handler<int(int, double, double, int, int)> keyframe_drop_tick_handler;
  Handler<double(double, double, double)> fade_seconds_handler;
  Handler<double(double, double, double)> zoom_position_handler;
  Handler<double(double, double, double)> zoom_at_position_handler;
  Handler<int(int, double, double, double, int)> track_drop_index_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
