import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing
import Velmora.EditorTesting

// TimelineActions: zoom and view, transport and the playback clock, marks, clip commands and the
// selection's reconciliation with a newly published timeline.
TestCase {
    name: "TimelineActions"

    function calls(global, callback) {
        return TestHarness.worker.calls_of(global, callback);
    }
    function args(global, callback) {
        return calls(global, callback).map(c => c.args);
    }
    function select(clip, track, ids) {
        TimelineState.selected_ids = ids === undefined ? [clip] : ids;
        TimelineState.selected_track_id = track;
        TimelineState.selected_clip_id = clip;
    }
    function clip(track, id, start, duration, extra) {
        return Object.assign({ track_id: track, clip_id: id, start: start, duration: duration,
                               link_id: "", extract_flag: false, track_flag: false }, extra || {});
    }

    function init() {
        TestHarness.reset_globals();
        EditorFixture.reset();
        TimelineViewport.visible_width = 1000;
    }

    // --- view ---

    function test_zoom_steps() {
        const expected_in = [5.1212, 8.7421, 14.9232, 25.4748, 40, 40];
        for (const z of expected_in) {
            TimelineActions.zoom_in_step();
            fuzzyCompare(TimelineState.zoom, z, 0.0001);
        }
        TimelineState.zoom = 3.0;
        for (const z of [1.7574, 1.0295, 0.6031]) {
            TimelineActions.zoom_out_step();
            fuzzyCompare(TimelineState.zoom, z, 0.0001);
        }
        TimelineState.zoom = 0.05;
        TimelineActions.zoom_out_step();
        fuzzyCompare(TimelineState.zoom, 0.05, 0.000001);
    }

    function test_zoom_keeps_a_visible_playhead_in_place() {
        TimelineState.playhead = 100;
        TimelineViewport.scroll_x = -100;  // the playhead at x 200
        TimelineActions.zoom_in_step();
        fuzzyCompare(100 * TimelineState.zoom + TimelineViewport.scroll_x, 200, 0.01);
        compare(TimelineActions.pending_scroll_x, TimelineViewport.scroll_x);
        // Off screen: the centre of the view stays.
        TimelineState.zoom = 3;
        TimelineState.playhead = 5000;
        TimelineViewport.scroll_x = -300;
        const centre_tick = (500 + 300) / 3;
        TimelineActions.set_zoom(6);
        fuzzyCompare(centre_tick * 6 + TimelineViewport.scroll_x, 500, 0.01);
        // Zooming out near tick 0 never scrolls before the start.
        TimelineState.playhead = 2;
        TimelineViewport.scroll_x = -1;
        TimelineActions.set_zoom(1);
        compare(TimelineViewport.scroll_x, 0);
    }

    function test_set_zoom_is_clamped() {
        TimelineActions.set_zoom(100);
        compare(TimelineState.zoom, 40);
        TimelineActions.set_zoom(0.001);
        fuzzyCompare(TimelineState.zoom, 0.05, 0.000001);
    }

    function test_zoom_to_fit() {
        EditorFixture.sequence_end = 300;
        TimelineViewport.scroll_x = -250;
        TimelineActions.zoom_to_fit();
        fuzzyCompare(TimelineState.zoom, 3.1746, 0.0001);
        compare(TimelineViewport.scroll_x, 0);
        EditorFixture.sequence_end = 10;
        TimelineActions.zoom_to_fit();
        compare(TimelineState.zoom, 40);
        EditorFixture.sequence_end = 0;
        TimelineActions.zoom_to_fit();
        compare(TimelineState.zoom, 3);
        EditorFixture.sequence_end = 300;
        TimelineViewport.visible_width = 0;
        TimelineActions.zoom_to_fit();
        compare(TimelineState.zoom, 3);
    }

    function test_track_height_and_toggles() {
        compare(TimelineActions.track_height_px(), 60);
        TimelineActions.cycle_track_height();
        compare(TimelineActions.track_height_px(), 80);
        TimelineActions.cycle_track_height();
        compare(TimelineActions.track_height_px(), 45);
        TimelineState.track_height_index = 5;
        TimelineActions.cycle_track_height();
        compare(TimelineState.track_height_index, 0);
        TimelineActions.toggle_hover_preview();
        compare(TimelineState.hover_preview_enabled, false);
        TimelineActions.toggle_loop();
        compare(TimelineState.loop_enabled, true);
    }

    // --- transport ---

    function test_shuttle_rates() {
        EditorFixture.sequence_end = 100;
        const forward = [];
        for (let i = 0; i < 5; ++i) {
            TimelineActions.shuttle_forward();
            forward.push(TimelineState.playback_rate);
        }
        compare(forward, [1, 2, 4, 8, 8]);
        verify(TimelineState.playing);
        const reverse = [];
        for (let i = 0; i < 5; ++i) {
            TimelineActions.shuttle_reverse();
            reverse.push(TimelineState.playback_rate);
        }
        compare(reverse, [-1, -2, -4, -8, -8]);
        TimelineActions.shuttle_forward();
        compare(TimelineState.playback_rate, 1);
        compare(TimelineState.playback_rate_divisor, 1);
        // Each start told the playback clock where and how fast.
        const starts = args("PlaybackClock", "start");
        compare(starts.length, 11);
        compare(starts[1].slice(1), [2, 1]);
        // Paused, a shuttle starts again at 1.
        TimelineActions.pause();
        compare(args("PlaybackClock", "stop").length, 1);
        TimelineActions.shuttle_forward();
        TimelineActions.pause();
        TimelineActions.shuttle_forward();
        compare(TimelineState.playback_rate, 1);
    }

    function test_shuttle_places_the_playhead_in_the_range() {
        EditorFixture.sequence_end = 100;
        TimelineState.in_mark = 10;
        TimelineState.out_mark = 40;
        TimelineState.playhead = 5;
        TimelineActions.shuttle_forward();  // before the range start: stays
        compare(TimelineState.playhead, 5);
        TimelineActions.pause();
        TimelineState.playhead = 10;
        TimelineActions.shuttle_reverse();  // at the range start: jumps to its end
        compare(TimelineState.playhead, 40);
        TimelineActions.pause();
        TimelineState.playhead = 40;
        TimelineActions.shuttle_forward();  // at the end: back to the start
        compare(TimelineState.playhead, 10);
    }

    function test_empty_timeline_plays_nothing() {
        TimelineActions.play();
        TimelineActions.toggle_play();
        TimelineActions.shuttle_forward();
        TimelineActions.shuttle_reverse();
        compare(TimelineState.playing, false);
        compare(calls("PlaybackClock", "start").length, 0);
        TimelineState.playhead = 7;
        TimelineActions.seek_to_end();
        compare(TimelineState.playhead, 0);
        TimelineActions.step_playhead(1);
        compare(TimelineState.playhead, 0);
    }

    function test_play_range_and_play() {
        EditorFixture.sequence_end = 100;
        const cases = [[-1, -1, 0, 100], [10, 10, 0, 100], [10, 40, 10, 40], [10, 400, 10, 100], [10, -1, 0, 100]];
        for (const [i, o, s, e] of cases) {
            TimelineState.in_mark = i;
            TimelineState.out_mark = o;
            compare([TimelineActions.play_range_start(), TimelineActions.play_range_end()], [s, e], i + " " + o);
        }
        TimelineState.in_mark = 10;
        TimelineState.out_mark = 40;
        for (const [from, to] of [[40, 10], [50, 10], [5, 10], [20, 20]]) {
            TimelineActions.pause();
            TimelineState.playhead = from;
            TimelineActions.play();
            compare(TimelineState.playhead, to, "play from " + from);
            verify(TimelineState.playing);
        }
        TimelineActions.toggle_play();
        compare(TimelineState.playing, false);
        // One tick of content plays from tick 0.
        EditorFixture.sequence_end = 1;
        TimelineActions.clear_in_out();
        TimelineState.playhead = 0;
        TimelineActions.play();
        verify(TimelineState.playing);
        compare(TimelineState.playhead, 0);
    }

    function test_advance_playback() {
        EditorFixture.sequence_end = 100;
        TimelineActions.play();
        EditorFixture.next_tick = 12;
        TimelineActions.advance_playback();
        compare(TimelineState.playhead, 12);
        compare(TimelineActions.clock_last_tick, 12);
        compare(TimelineActions.clock_next_tick, 12);
        // A seek while playing: the next step starts the clock again there and does not jump back.
        TimelineActions.seek_to_tick(60);
        const starts = calls("PlaybackClock", "start").length;
        TimelineActions.advance_playback();
        compare(TimelineState.playhead, 60);
        compare(TimelineActions.clock_start_tick, 60);
        compare(calls("PlaybackClock", "start").length, starts + 1);
        // The end without a loop: the playhead stops at the end and the clock is told.
        EditorFixture.next_tick = 130;
        TimelineActions.advance_playback();
        compare(TimelineState.playhead, 100);
        compare(calls("PlaybackClock", "finished").length, 1);
        // Looping a range: back to its start.
        TimelineState.in_mark = 10;
        TimelineState.out_mark = 40;
        TimelineState.loop_enabled = true;
        TimelineActions.play();
        EditorFixture.next_tick = 45;
        TimelineActions.advance_playback();
        compare(TimelineState.playhead, 10);
        verify(TimelineState.playing);
        // An empty range does not loop.
        TimelineState.in_mark = -1;
        TimelineState.out_mark = -1;
        EditorFixture.sequence_end = 0;
        TimelineState.playhead = 0;
        TimelineActions.start_clock();
        EditorFixture.next_tick = 3;
        TimelineActions.advance_playback();
        compare(TimelineState.playhead, 0);
        compare(calls("PlaybackClock", "finished").length, 2);
        // Backwards to the range start.
        EditorFixture.sequence_end = 100;
        TimelineState.loop_enabled = false;
        TimelineState.playhead = 50;
        TimelineActions.shuttle_reverse();
        EditorFixture.next_tick = -4;
        TimelineActions.advance_playback();
        compare(TimelineState.playhead, 0);
        // Paused, a step does nothing.
        TimelineActions.pause();
        TimelineState.playhead = 30;
        TimelineActions.advance_playback();
        compare(TimelineState.playhead, 30);
    }

    function test_seek_and_step() {
        EditorFixture.sequence_end = 100;
        TimelineActions.seek_to_tick(250);
        compare(TimelineState.playhead, 100);
        TimelineActions.step_playhead(1);
        compare(TimelineState.playhead, 100);
        TimelineActions.seek_to_tick(-5);
        compare(TimelineState.playhead, 0);
        TimelineActions.step_playhead(-1);
        compare(TimelineState.playhead, 0);
        TimelineActions.step_playhead(3);
        compare(TimelineState.playhead, 3);
        TimelineActions.seek_to_end();
        compare(TimelineState.playhead, 100);
        TimelineActions.seek_to_start();
        compare(TimelineState.playhead, 0);
    }

    // --- marks and commands ---

    function test_marks() {
        TimelineState.playhead = 50;
        TimelineState.out_mark = 50;
        TimelineActions.mark_in();
        compare([TimelineState.in_mark, TimelineState.out_mark], [50, -1]);
        TimelineState.out_mark = 51;
        TimelineActions.mark_in();
        compare(TimelineState.out_mark, 51);
        TimelineActions.clear_in_out();
        TimelineState.playhead = 0;
        TimelineActions.mark_out();
        compare(TimelineState.out_mark, -1);
        TimelineState.playhead = 50;
        TimelineState.in_mark = 50;
        TimelineActions.mark_out();
        compare([TimelineState.in_mark, TimelineState.out_mark], [-1, 50]);
        TimelineState.in_mark = 49;
        TimelineActions.mark_out();
        compare(TimelineState.in_mark, 49);
        TimelineState.playhead = 0;
        TimelineActions.mark_in();
        compare(TimelineState.in_mark, 0);
    }

    function test_split_only_strictly_inside_the_selected_clip() {
        EditorFixture.clips = [clip("1", "7", 10, 20)];
        select("7", "1");
        for (const tick of [10, 30, 9, 31]) {
            TimelineState.playhead = tick;
            TimelineActions.split_at_playhead();
        }
        compare(calls("ProjectState", "split_clip").length, 0);
        TimelineState.playhead = 11;
        TimelineActions.split_at_playhead();
        compare(args("ProjectState", "split_clip"), [["7", 11]]);
        // The wrong track, or none, finds no clip.
        for (const track of ["2", ""]) {
            select("7", track);
            TimelineActions.split_at_playhead();
            TimelineActions.extract_audio_selection();
        }
        compare(calls("ProjectState", "split_clip").length, 1);
        compare(calls("ProjectState", "extract_audio").length, 0);
    }

    function test_selection_commands() {
        // An empty primary id: nothing, even with ids listed.
        select("", "1", ["7"]);
        TimelineActions.copy_selection();
        TimelineActions.duplicate_selection();
        TimelineActions.delete_selection();
        TimelineActions.reverse_selected_clip();
        compare(TestHarness.worker.count, 0);
        TimelineState.playhead = 42;
        TimelineActions.paste_at_playhead();
        compare(args("ProjectState", "paste_clips"), [[42]]);

        select("7", "1", ["7", "8"]);
        TimelineActions.copy_selection();
        TimelineActions.duplicate_selection();
        TimelineActions.reverse_selected_clip();
        compare(args("ProjectState", "copy_clips"), [[["7", "8"]]]);
        compare(args("ProjectState", "duplicate_clip"), [[["7", "8"]]]);
        compare(args("ProjectState", "reverse_clip"), [["7"]]);
        TimelineActions.delete_selection();
        compare(args("ProjectState", "delete_clips"), [[["7", "8"]]]);
        compare([TimelineState.selected_clip_id, TimelineState.selected_track_id, TimelineState.selected_ids.length], ["", "", 0]);
        select("7", "1", ["7"]);
        TimelineActions.ripple_delete_selection();
        compare(args("ProjectState", "ripple_delete_clips"), [[["7"]]]);
        compare(TimelineState.selected_clip_id, "");
    }

    function test_unlink_extract_toggles_markers_history() {
        EditorFixture.clips = [clip("1", "7", 0, 30, { extract_flag: true }), clip("2", "8", 0, 30, { extract_flag: true, track_flag: true })];
        select("7", "1");
        TimelineActions.unlink_selection();
        compare(calls("ProjectState", "unlink_clips").length, 0);
        TimelineActions.extract_audio_selection();
        compare(args("ProjectState", "extract_audio"), [["7"]]);
        select("8", "2");
        TimelineActions.extract_audio_selection();
        compare(calls("ProjectState", "extract_audio").length, 1);
        EditorFixture.clips = [clip("1", "7", 0, 30, { link_id: "g" })];
        select("7", "1");
        TimelineActions.unlink_selection();
        compare(args("ProjectState", "unlink_clips"), [[["7"]]]);

        TimelineActions.toggle_linkage();
        TimelineActions.toggle_linkage();
        compare(args("ProjectState", "toggle_linkage"), [[false], [true]]);
        TimelineActions.toggle_main_track_magnet();
        compare(args("ProjectState", "toggle_main_track_magnet"), [[false]]);

        TimelineState.playhead = 9;
        TimelineActions.add_marker_at_playhead();
        compare(args("TimelineState", "add_marker"), [["", 9, ""]]);
        TimelineActions.update_marker("", 3, "A", "red");
        compare(calls("TimelineState", "set_marker").length, 0);
        TimelineActions.update_marker("m1", 3, "A", "red");
        compare(args("TimelineState", "set_marker"), [["m1", "A", 3, "red"]]);

        TimelineActions.undo();
        TimelineActions.redo();
        compare(calls("ProjectState", "undo").length, 1);
        compare(calls("ProjectState", "redo").length, 1);
    }

    // --- selection reconciliation ---

    function test_reconcile_selection() {
        const a = clip("1", "a", 0, 10), b = clip("1", "b", 10, 10), c = clip("2", "c", 0, 10);
        EditorFixture.clips = [a, b, c];

        // Nothing selected: the handler is not asked.
        TimelineActions.reconcile_selection();
        compare(EditorFixture.reconcile_calls, 0);

        // No primary but listed ids: it runs (and here makes the first survivor primary).
        select("", "", ["c"]);
        TimelineActions.reconcile_selection();
        compare(EditorFixture.reconcile_calls, 1);
        compare([TimelineState.selected_clip_id, TimelineState.selected_track_id], ["c", "2"]);

        // Still valid: nothing changes.
        select("b", "1", ["a", "b"]);
        TimelineActions.reconcile_selection();
        compare([TimelineState.selected_clip_id, TimelineState.selected_track_id, TimelineState.selected_ids],
                ["b", "1", ["a", "b"]]);

        // The primary moved to another track: the track id follows.
        EditorFixture.clips = [a, clip("2", "b", 10, 10), c];
        TimelineActions.reconcile_selection();
        compare(TimelineState.selected_track_id, "2");
        compare(TimelineActions.reconciled_selection.track_id, "2");

        // One of three deleted, the primary kept: the two that remain.
        EditorFixture.clips = [a, b];
        select("a", "1", ["a", "b", "c"]);
        TimelineActions.reconcile_selection();
        compare(TimelineState.selected_ids, ["a", "b"]);
        compare(TimelineState.selected_clip_id, "a");

        // The primary deleted with others left: the first of them in track and clip order.
        EditorFixture.clips = [a, b, c];
        select("a", "1", ["c", "b", "a"]);
        EditorFixture.clips = [b, c];
        TimelineActions.reconcile_selection();
        compare([TimelineState.selected_clip_id, TimelineState.selected_track_id], ["b", "1"]);
        compare(TimelineState.selected_ids, ["c", "b"]);

        // The primary deleted and nothing else left: the selection empties.
        EditorFixture.clips = [];
        TimelineActions.reconcile_selection();
        compare([TimelineState.selected_clip_id, TimelineState.selected_track_id, TimelineState.selected_ids.length], ["", "", 0]);
    }
}
