#pragma once
// TimelineActions: playback clock and zoom properties; the editor's command functions (bridge functions built with the editor shell).
//
// The functions run on the UI thread and act only by reading and writing other globals and by
// raising their callbacks; the wiring's handlers of those callbacks reach the workers. The key
// handler, the timeline toolbar, the clip menu, the marker row, the play buttons, the playback
// timer and the assistant's app-control tools call them.
//
//   transport   play, pause, toggle_play, seek_*, step_playhead, shuttle_*, toggle_loop, and the
//               8 ms playback step advance_playback         (timeline_actions_transport.cpp)
//   view        zoom steps, anchored zoom, zoom to fit, row height, hover preview
//                                                          (timeline_actions_view.cpp)
//   edits       marks, selection queries, clip commands, markers, undo and redo, selection
//               reconciliation after each published timeline   (timeline_actions_edits.cpp)

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineActions : public QObject {
  Q_OBJECT
  // animation-clock time at which the playback clock last started
  VELMORA_PROPERTY(int, clock_start_ms, 0)
  // playhead tick at which the playback clock last started
  VELMORA_PROPERTY(int, clock_start_tick, 0)
  // last tick written by the playback clock
  VELMORA_PROPERTY(int, clock_last_tick, 0)
  // tick computed on the last playback step
  VELMORA_PROPERTY(int, clock_next_tick, 0)
  // smallest zoom
  VELMORA_PROPERTY(double, zoom_min, 0.05)
  // largest zoom
  VELMORA_PROPERTY(double, zoom_max, 40.0)
  // result of the last selection reconciliation
  VELMORA_PROPERTY(velmora::bridge::TimelineSelection, reconciled_selection)
  // display index (0 = top) of the last track-header drop
  VELMORA_PROPERTY(int, track_drop_index, 0)
  // the same position counted from the other end of the tracks
  VELMORA_PROPERTY(int, track_drop_model_index, 0)
  // scroll offset from zoom anchoring before it is written to TimelineViewport.scroll_x
  VELMORA_PROPERTY(double, pending_scroll_x, 0)

 public:
  explicit TimelineActions(UiGlobals& globals) : globals_(globals) { clock_.start(); }
  UiGlobals& globals() const { return globals_; }

  // --- transport ---
  // End tick of the sequence (SequenceMetrics.measure), never negative; 0 without a handler.
  Q_INVOKABLE int sequence_end() const;
  // An in mark at or after 0 and an out mark after it.
  Q_INVOKABLE bool has_in_out_range() const;
  // The play range: the in/out range cut at the sequence end, else 0 .. sequence end.
  Q_INVOKABLE int play_range_start() const;
  Q_INVOKABLE int play_range_end() const;
  // Anchors the playback clock at the playhead and marks playback running.
  Q_INVOKABLE void start_clock();
  // Forward at normal speed from the playhead, or from the range start when outside the range.
  Q_INVOKABLE void play();
  Q_INVOKABLE void pause();
  Q_INVOKABLE void toggle_play();
  Q_INVOKABLE void seek_to_start();
  Q_INVOKABLE void seek_to_end();
  // The playhead at `tick`, kept within the sequence.
  Q_INVOKABLE void seek_to_tick(int tick);
  // The playhead moved by `delta` ticks within the sequence.
  Q_INVOKABLE void step_playhead(int delta);
  // Shuttle playback, doubling the speed on each repeat in the same direction up to 8.
  Q_INVOKABLE void shuttle_forward();
  Q_INVOKABLE void shuttle_reverse();
  Q_INVOKABLE void toggle_loop();
  // One step of the playback timer (every 8 ms while playing).
  Q_INVOKABLE void advance_playback();

  // --- view ---
  Q_INVOKABLE void zoom_in_step();
  Q_INVOKABLE void zoom_out_step();
  // The zoom anchored at the playhead when it is on screen, else at the centre of the view.
  Q_INVOKABLE void set_zoom(double zoom);
  // The zoom clamped to its bounds, keeping `anchor_tick` at its place on screen.
  Q_INVOKABLE void apply_zoom_anchor(double zoom, double anchor_tick);
  // The whole sequence in the visible width, scrolled to the start.
  Q_INVOKABLE void zoom_to_fit();
  // Height of a track row: 45, 60 or 80.
  Q_INVOKABLE double track_height_px() const;
  Q_INVOKABLE void cycle_track_height();
  Q_INVOKABLE void toggle_hover_preview();

  // --- marks, selection and clip commands ---
  Q_INVOKABLE void mark_in();
  Q_INVOKABLE void mark_out();
  Q_INVOKABLE void clear_in_out();
  // A primary clip is selected (the ids list is not consulted).
  Q_INVOKABLE bool has_selection() const;
  Q_INVOKABLE void clear_selection();
  // The primary selected clip looked up on its track.
  Q_INVOKABLE velmora::bridge::ClipLookup selected_clip_span() const;
  // The playhead lies strictly inside the primary selected clip.
  Q_INVOKABLE bool playhead_in_selected_clip() const;
  // The selection holds clips of a link group.
  Q_INVOKABLE bool selection_has_linked_clips() const;
  Q_INVOKABLE void split_at_playhead();
  Q_INVOKABLE void copy_selection();
  Q_INVOKABLE void paste_at_playhead();
  Q_INVOKABLE void duplicate_selection();
  Q_INVOKABLE void delete_selection();
  Q_INVOKABLE void ripple_delete_selection();
  Q_INVOKABLE void unlink_selection();
  Q_INVOKABLE void reverse_selected_clip();
  Q_INVOKABLE void extract_audio_selection();
  Q_INVOKABLE void toggle_linkage();
  Q_INVOKABLE void toggle_main_track_magnet();
  Q_INVOKABLE void add_marker_at_playhead();
  // Commits a marker's tick, name and colour; nothing for an empty id.
  Q_INVOKABLE void update_marker(const QString& marker_id, int tick, const QString& name, const QString& colour);
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  // Brings the selection in line with a newly published timeline.
  Q_INVOKABLE void reconcile_selection();

 private:
  // The animation clock's time in milliseconds, saturated to 32 bits.
  int clock_now_ms() const;

  UiGlobals& globals_;
  QElapsedTimer clock_;
};

}  // namespace velmora::bridge
