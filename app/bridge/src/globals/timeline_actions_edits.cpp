// Marks, selection queries, clip commands, markers, history and selection reconciliation. Each
// command decides only whether a callback is raised and with which arguments; a command that does
// not apply (a split outside the clip) never reaches the worker.

#include <cstdint>

#include "velmora/bridge/globals/timeline_actions.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {

void TimelineActions::mark_in() {
  TimelineState& t = globals_.timeline_state();
  t.set_in_mark(t.playhead());
  // An out mark at or before the new in mark would leave an empty or inverted range.
  if (t.out_mark() >= 0 && t.out_mark() <= t.in_mark()) t.set_out_mark(-1);
}

void TimelineActions::mark_out() {
  TimelineState& t = globals_.timeline_state();
  if (t.playhead() < 1) return;  // no out mark at tick 0
  t.set_out_mark(t.playhead());
  if (t.in_mark() >= t.out_mark()) t.set_in_mark(-1);
}

void TimelineActions::clear_in_out() {
  TimelineState& t = globals_.timeline_state();
  t.set_in_mark(-1);
  t.set_out_mark(-1);
}

bool TimelineActions::has_selection() const { return !globals_.timeline_state().selected_clip_id().isEmpty(); }

void TimelineActions::clear_selection() {
  TimelineState& t = globals_.timeline_state();
  t.set_selected_track_id(QString());
  t.set_selected_clip_id(QString());
  t.set_selected_ids(QStringList());
}

ClipLookup TimelineActions::selected_clip_span() const {
  const TimelineState& t = globals_.timeline_state();
  return globals_.inspector_state().lookup_clip(globals_.project_state().timeline(), t.selected_track_id(),
                                                t.selected_clip_id());
}

bool TimelineActions::playhead_in_selected_clip() const {
  const ClipLookup span = selected_clip_span();
  if (!span.found) return false;
  const std::int64_t playhead = globals_.timeline_state().playhead();
  const std::int64_t start = span.clip_start_tick;
  // Strictly inside: a split on the first tick or at the end would leave an empty part.
  return start < playhead && playhead < start + span.clip_duration_ticks;
}

bool TimelineActions::selection_has_linked_clips() const {
  return globals_.timeline_geometry_aux().has_linked_clips(globals_.project_state().timeline(),
                                                          globals_.timeline_state().selected_ids());
}

void TimelineActions::split_at_playhead() {
  if (!playhead_in_selected_clip()) return;
  const TimelineState& t = globals_.timeline_state();
  Q_EMIT globals_.project_state().split_clip(t.selected_clip_id(), t.playhead());
}

void TimelineActions::copy_selection() {
  if (!has_selection()) return;
  Q_EMIT globals_.project_state().copy_clips(globals_.timeline_state().selected_ids());
}

void TimelineActions::paste_at_playhead() { Q_EMIT globals_.project_state().paste_clips(globals_.timeline_state().playhead()); }

void TimelineActions::duplicate_selection() {
  if (!has_selection()) return;
  Q_EMIT globals_.project_state().duplicate_clip(globals_.timeline_state().selected_ids());
}

void TimelineActions::delete_selection() {
  if (!has_selection()) return;
  Q_EMIT globals_.project_state().delete_clips(globals_.timeline_state().selected_ids());
  clear_selection();
}

void TimelineActions::ripple_delete_selection() {
  if (!has_selection()) return;
  Q_EMIT globals_.project_state().ripple_delete_clips(globals_.timeline_state().selected_ids());
  clear_selection();
}

void TimelineActions::unlink_selection() {
  if (!selection_has_linked_clips()) return;
  Q_EMIT globals_.project_state().unlink_clips(globals_.timeline_state().selected_ids());
}

void TimelineActions::reverse_selected_clip() {
  if (!has_selection()) return;
  Q_EMIT globals_.project_state().reverse_clip(globals_.timeline_state().selected_clip_id());
}

void TimelineActions::extract_audio_selection() {
  const ClipLookup span = selected_clip_span();
  if (!span.found || span.track_flag || !span.extract_flag) return;
  Q_EMIT globals_.project_state().extract_audio(globals_.timeline_state().selected_clip_id());
}

void TimelineActions::toggle_linkage() {
  TimelineState& t = globals_.timeline_state();
  t.set_linkage_enabled(!t.linkage_enabled());
  Q_EMIT globals_.project_state().toggle_linkage(t.linkage_enabled());
}

void TimelineActions::toggle_main_track_magnet() {
  TimelineState& t = globals_.timeline_state();
  t.set_magnet_enabled(!t.magnet_enabled());
  Q_EMIT globals_.project_state().toggle_main_track_magnet(t.magnet_enabled());
}

void TimelineActions::add_marker_at_playhead() {
  Q_EMIT globals_.timeline_state().add_marker(QString(), globals_.timeline_state().playhead(), QString());
}

void TimelineActions::update_marker(const QString& marker_id, int tick, const QString& name, const QString& colour) {
  if (marker_id.isEmpty()) return;
  Q_EMIT globals_.timeline_state().set_marker(marker_id, name, tick, colour);
}

void TimelineActions::undo() { Q_EMIT globals_.project_state().undo(); }

void TimelineActions::redo() { Q_EMIT globals_.project_state().redo(); }

void TimelineActions::reconcile_selection() {
  TimelineState& t = globals_.timeline_state();
  if (t.selected_clip_id().isEmpty() && t.selected_ids().isEmpty()) return;
  set_reconciled_selection(globals_.timeline_geometry_aux().reconcile_selection(globals_.project_state().timeline(),
                                                                              t.selected_ids(), t.selected_clip_id()));
  // The reconciling handler only drops ids, so a list of the same length is the same list.
  const TimelineSelection& r = reconciled_selection();
  if (r.ids.size() != t.selected_ids().size() || r.clip_id != t.selected_clip_id() ||
      r.track_id != t.selected_track_id()) {
    t.set_selection(r);
  }
}

}  // namespace velmora::bridge
