#include "velmora/bridge/timeline_geometry_wiring.hpp"

#include "timeline_conversions.hpp"
#include "velmora/bridge/timeline_snapshot.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/timeline/clip_marks.hpp"
#include "velmora/timeline/geometry.hpp"

namespace velmora::bridge {

namespace {

using timeline::ZoomRange;

void wire_sequence_metrics(SequenceMetrics& metrics) {
  metrics.format_timecode_handler.install([](int tick, int rate_num, int rate_den, bool drop_frame) {
    return QString::fromStdString(timeline::format_timecode(tick, rate_num, rate_den, drop_frame));
  });
  metrics.measure_handler.install([](const TimelineSnapshot& s) {
    const timeline::SequenceExtent e = timeline::sequence_extent(*geometry_of(s));
    SequenceMeasure m;
    m.rate_num = e.rate_num;
    m.rate_den = e.rate_den;
    m.end_tick = e.end_tick;
    return m;
  });
}

void wire_ruler(TimelineInteraction& ruler) {
  ruler.ruler_ticks_handler.install([](double origin_x, double width, double px_per_tick, int rate_num, int rate_den) {
    return to_rows(timeline::ruler_ticks(static_cast<float>(origin_x), static_cast<float>(width),
                                         static_cast<float>(px_per_tick), rate_num, rate_den));
  });
  ruler.ruler_tick_handler.install(&timeline::ruler_tick);
  ruler.ruler_snap_threshold_handler.install(&timeline::ruler_snap_threshold);
  ruler.seek_playhead_handler.install(&timeline::seek_playhead);
}

void wire_previews(TimelineGeometry& g) {
  g.selection_spans_handler.install([](const TimelineSnapshot& s, const QStringList& ids) {
    return to_rows(timeline::selection_spans(*geometry_of(s), to_ids(ids)));
  });
  g.clip_move_preview_handler.install([](const TimelineSnapshot& s, const QString& track_id, const QString& clip_id,
                                         int delta, int row, int playhead, int threshold, bool magnet) {
    return to_record(timeline::clip_move_preview(*geometry_of(s), track_id.toStdString(), clip_id.toStdString(), delta,
                                                 row, playhead, threshold, magnet));
  });
  g.clip_trim_preview_handler.install([](const TimelineSnapshot& s, const QString& track_id, const QString& clip_id,
                                         bool from_start, int delta, int playhead, int threshold, bool links,
                                         bool magnet) {
    return to_record(timeline::clip_trim_preview(*geometry_of(s), track_id.toStdString(), clip_id.toStdString(),
                                                 from_start, delta, playhead, threshold, links, magnet));
  });
  g.group_move_preview_handler.install([](const TimelineSnapshot& s, const QStringList& ids, const QString& track_id,
                                          const QString& clip_id, int delta, int row, int playhead, int threshold) {
    return to_record(timeline::group_move_preview(*geometry_of(s), to_ids(ids), track_id.toStdString(),
                                                  clip_id.toStdString(), delta, row, playhead, threshold));
  });
  g.library_drop_preview_handler.install([](const TimelineSnapshot& s, int kind, int length, int start, int row,
                                            int playhead, int threshold, bool magnet) {
    return to_record(timeline::library_drop_preview(*geometry_of(s), kind, length, start, row, playhead, threshold, magnet));
  });
  g.cut_hit_handler.install([](const TimelineSnapshot& s, int tick, int row, int threshold) {
    return to_record(timeline::cut_hit(*geometry_of(s), tick, row, threshold));
  });
  g.snap_span_handler.install([](const TimelineSnapshot& s, const QString& track_id, const QString& clip_id, int start,
                                 int length, int threshold, int playhead) {
    return to_record(timeline::snap_span(*geometry_of(s), track_id.toStdString(), clip_id.toStdString(), start, length,
                                         threshold, playhead));
  });
}

void wire_view_mapping(TimelineGeometry& g) {
  g.view_layout_handler.install([](const TimelineSnapshot& s, double zoom, int track_height_index, double row_gap,
                                   double lanes_width, double lanes_height) {
    const auto view = geometry_of(s);
    TimelineLayout l;
    l.row_height = timeline::track_height_px(track_height_index);
    l.row_pitch = l.row_height + row_gap;
    l.end_tick = timeline::sequence_extent(*view).end_tick;
    l.content_width = timeline::content_width(l.end_tick, s.rate_num, s.rate_den, zoom);
    l.content_height = timeline::content_height(static_cast<std::int64_t>(view->lanes.size()), l.row_height, row_gap);
    l.lowest_scroll_x = timeline::lowest_scroll(lanes_width, l.content_width);
    l.lowest_scroll_y = timeline::lowest_scroll(lanes_height, l.content_height);
    l.can_scroll_horizontally = timeline::can_scroll(l.content_width, lanes_width);
    return l;
  });
  g.wheel_step_handler.install([](double zoom, double scroll_x, double scroll_y, double lowest_x, double lowest_y,
                                  double pointer_x, double delta_x, double delta_y, bool zoom_modifier, bool shift,
                                  double zoom_min, double zoom_max) {
    const timeline::WheelInput in{zoom,      scroll_x, scroll_y, lowest_x,      lowest_y,
                                  pointer_x, delta_x,  delta_y,  zoom_modifier, shift};
    return to_record(timeline::wheel_step(in, ZoomRange{zoom_min, zoom_max}));
  });
  g.pinch_step_handler.install([](double base_zoom, double scale, double centre_x, double zoom, double scroll_x,
                                  double scroll_y, double zoom_min, double zoom_max) {
    return to_record(
        timeline::pinch_step(base_zoom, scale, centre_x, zoom, scroll_x, scroll_y, ZoomRange{zoom_min, zoom_max}));
  });
  g.pointer_tick_handler.install(&timeline::pointer_tick);
  g.marquee_started_handler.install(&timeline::marquee_started);
  g.marquee_range_handler.install([](double x0, double y0, double x1, double y1, double zoom, double pitch) {
    return to_record(timeline::marquee_range(x0, y0, x1, y1, zoom, pitch));
  });
  g.autoscroll_speed_handler.install(&timeline::autoscroll_speed);
  g.keyframe_drop_tick_handler.install(&timeline::keyframe_drop_tick);
  g.fade_seconds_handler.install([](double boundary_px, double block_width, double duration_seconds) {
    const std::optional<float> s = timeline::fade_seconds(boundary_px, block_width, duration_seconds);
    return s ? static_cast<double>(*s) : -1.0;
  });
  g.zoom_position_handler.install(
      [](double zoom, double zoom_min, double zoom_max) { return timeline::zoom_position(zoom, ZoomRange{zoom_min, zoom_max}); });
  g.zoom_at_position_handler.install([](double position, double zoom_min, double zoom_max) {
    return timeline::zoom_at_position(position, ZoomRange{zoom_min, zoom_max});
  });
  g.track_drop_index_handler.install(&timeline::track_drop_index);
}

void wire_selection(TimelineGeometryAux& aux) {
  aux.has_linked_clips_handler.install([](const TimelineSnapshot& s, const QStringList& ids) {
    return timeline::selection_has_linked_clip(*geometry_of(s), to_ids(ids));
  });
  aux.reconcile_selection_handler.install([](const TimelineSnapshot& s, const QStringList& ids, const QString& primary) {
    return to_record(timeline::selection_prune(*geometry_of(s), to_ids(ids), primary.toStdString()));
  });
  aux.selection_contains_handler.install(
      [](const QStringList& ids, const QString& clip_id) { return ids.contains(clip_id); });
  aux.select_clip_handler.install([](const TimelineSnapshot& s, const QString& track_id, const QString& clip_id,
                                     bool follow_links) {
    return to_record(timeline::select_clip(*geometry_of(s), track_id.toStdString(), clip_id.toStdString(), follow_links));
  });
  aux.toggle_clip_handler.install([](const TimelineSnapshot& s, const QStringList& ids, const QString& track_id,
                                     const QString& clip_id, bool follow_links) {
    return to_record(timeline::toggle_clip(*geometry_of(s), to_ids(ids), track_id.toStdString(), clip_id.toStdString(),
                                           follow_links));
  });
  aux.selection_marquee_handler.install([](const TimelineSnapshot& s, int tick_low, int tick_high, bool follow_links,
                                           double row_low, double row_high) {
    return to_record(timeline::selection_marquee(*geometry_of(s), tick_low, tick_high, follow_links,
                                                 static_cast<float>(row_low), static_cast<float>(row_high)));
  });
}

}  // namespace

void wire_timeline_geometry(UiGlobals& globals) {
  wire_sequence_metrics(globals.sequence_metrics());
  wire_ruler(globals.timeline_interaction());
  wire_previews(globals.timeline_geometry());
  wire_view_mapping(globals.timeline_geometry());
  wire_selection(globals.timeline_geometry_aux());
}

}  // namespace velmora::bridge
