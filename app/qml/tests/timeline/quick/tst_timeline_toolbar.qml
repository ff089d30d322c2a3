import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1200
    height: 400

    Component {
        id: body_component

        TimelineBody {
            width: 1200
            height: 400
        }
    }

    property var body: null
    readonly property var toolbar: body ? body.toolbar : null

    // 30 fps, ending at tick 150: v1 (a media clip with sound, linked to a1) and v2 on the main
    // track, t1 on a text track, a1 on an audio track.
    readonly property var project: ({
        rate_num: 30, rate_den: 1,
        tracks: [
            { id: "3", kind: 0, color: "#4a6fa5", main: true, clips: [
                { id: "v1", start_tick: 0, duration_ticks: 90, link_id: "L", media_id: "4", has_audio: true,
                  audio_extractable: true },
                { id: "v2", start_tick: 90, duration_ticks: 60, media_id: "4", has_audio: true } ] },
            { id: "2", kind: 2, color: "#5e8b7e", clips: [{ id: "t1", start_tick: 100, duration_ticks: 40 }] },
            { id: "1", kind: 1, color: "#c99846", clips: [
                { id: "a1", start_tick: 0, duration_ticks: 90, link_id: "L", media_id: "4", has_audio: true,
                  audio_extractable: true } ] } ]
    })

    function calls(global, callback) {
        return TestHarness.worker.calls_of(global, callback).map(c => c.args);
    }

    function right_edge(item) {
        return item.mapToItem(toolbar, 0, 0).x + item.width;
    }

    function left_edge(item) {
        return item.mapToItem(toolbar, 0, 0).x;
    }

    function select(track_id, clip_id, ids) {
        TimelineState.selected_ids = ids;
        TimelineState.selected_track_id = track_id;
        TimelineState.selected_clip_id = clip_id;
    }

    TestCase {
        name: "TimelineToolbar"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            TimelineFixture.load(root.project);
            root.body = createTemporaryObject(body_component, root);
            mouseMove(root, 5, 5);
            TestHarness.worker.clear();
        }

        function test_the_row_keeps_its_ends_and_only_the_timecode_grows() {
            const buttons = [toolbar.undo_button, toolbar.redo_button, toolbar.split_button, toolbar.marker_button,
                             toolbar.delete_button, toolbar.extract_button, toolbar.loop_button, toolbar.magnet_button,
                             toolbar.snap_button, toolbar.preview_button, toolbar.track_height_button, toolbar.link_button,
                             toolbar.unlink_button, toolbar.fit_button, toolbar.zoom_out_button, toolbar.zoom_in_button];
            for (const b of buttons) {
                compare(b.height, 24, b.caption);
                compare(b.mapToItem(toolbar, 0, 0).y, 8, b.caption);
                // 8 px either side of the caption's width, rounded up.
                compare(b.width, Math.ceil(b.surface.children[0].implicitWidth) + 16, b.caption);
            }
            compare(toolbar.zoom_out_button.caption, "\u2212");
            compare(left_edge(toolbar.undo_button), 10);
            compare(left_edge(toolbar.redo_button), right_edge(toolbar.undo_button) + 4);
            compare(left_edge(toolbar.split_button), right_edge(toolbar.redo_button) + 4 + 8 + 4);  // the 8 px spacer
            compare(left_edge(toolbar.timecode_label), right_edge(toolbar.extract_button) + 4);
            compare(right_edge(toolbar.timecode_label), left_edge(toolbar.loop_button) - 4);
            compare(left_edge(toolbar.fit_button), right_edge(toolbar.unlink_button) + 4 + 8 + 4);
            compare(toolbar.zoom_slider.width, 110);
            compare(left_edge(toolbar.zoom_slider), right_edge(toolbar.zoom_out_button) + 4);
            compare(right_edge(toolbar.zoom_in_button), 1190);
            compare(toolbar.divider.y, 39);
            compare(toolbar.divider.height, 1);
            compare(toolbar.divider.width, 1200);
            // A narrower panel shrinks the timecode only; a new track-height caption shifts the
            // cells between it and the timecode.
            const loop_x = left_edge(toolbar.loop_button);
            const link_x = left_edge(toolbar.link_button);
            const undo_x = left_edge(toolbar.undo_button);
            const fit_width = toolbar.fit_button.width;
            body.width = 1150;
            tryVerify(() => left_edge(toolbar.loop_button) === loop_x - 50);  // laid out on the next polish
            compare(right_edge(toolbar.zoom_in_button), 1140);
            compare(left_edge(toolbar.undo_button), undo_x);
            compare(toolbar.fit_button.width, fit_width);
            body.width = 1200;
            tryVerify(() => right_edge(toolbar.zoom_in_button) === 1190);
            TimelineState.track_height_index = 0;
            compare(toolbar.track_height_button.caption, "H-S");
            tryVerify(() => right_edge(toolbar.track_height_button) === link_x - 4);
            compare(left_edge(toolbar.link_button), link_x);
            compare(left_edge(toolbar.undo_button), undo_x);
            compare(right_edge(toolbar.track_height_button), link_x - 4);
        }

        function test_gated_buttons_dim_and_ignore_clicks_until_enabled() {
            const gated = [toolbar.undo_button, toolbar.redo_button, toolbar.split_button, toolbar.delete_button,
                           toolbar.extract_button, toolbar.unlink_button];
            for (const b of gated) {
                compare(b.opacity, 0.35, b.caption);
                mouseMove(b, 10, 10);
                verify(Qt.colorEqual(b.surface.color, "transparent"), b.caption);
                mouseClick(b, 10, 10);
            }
            compare(TestHarness.worker.count, 0);
            ProjectState.can_undo = true;
            compare(toolbar.undo_button.opacity, 1);
            mouseMove(toolbar.undo_button, 10, 10);
            verify(Qt.colorEqual(toolbar.undo_button.surface.color, Qt.rgba(1, 1, 1, 20 / 255)));
            verify(Qt.colorEqual(toolbar.undo_button.surface.children[0].color, ThemeState.palette.text_primary));
            mouseClick(toolbar.undo_button, 10, 10);
            compare(calls("ProjectState", "undo").length, 1);
            ProjectState.can_redo = true;
            mouseClick(toolbar.redo_button, 10, 10);
            compare(calls("ProjectState", "redo").length, 1);
            // Plain buttons light up whenever hovered.
            mouseMove(toolbar.fit_button, 5, 5);
            verify(Qt.colorEqual(toolbar.fit_button.surface.color, Qt.rgba(1, 1, 1, 20 / 255)));
            compare(toolbar.fit_button.opacity, 1);
        }

        function test_split_delete_extract_and_unlink_follow_the_selection() {
            // v1 selected: Split only strictly inside it.
            select("3", "v1", ["v1"]);
            for (const c of [{ tick: 0, on: false }, { tick: 45, on: true }, { tick: 90, on: false }, { tick: 120, on: false }]) {
                TimelineState.playhead = c.tick;
                compare(toolbar.split_enabled, c.on, "playhead " + c.tick);
            }
            TimelineState.playhead = 45;
            mouseClick(toolbar.split_button);
            compare(calls("ProjectState", "split_clip"), [["v1", 45]]);
            verify(toolbar.delete_enabled && toolbar.extract_enabled);
            mouseClick(toolbar.extract_button);
            compare(calls("ProjectState", "extract_audio"), [["v1"]]);
            // A selection holding a linked clip: Unlink; one without: not.
            verify(toolbar.unlink_enabled);
            select("2", "t1", ["t1"]);
            verify(!toolbar.unlink_enabled);
            compare(toolbar.unlink_button.opacity, 0.35);
            select("3", "v1", ["v1", "a1"]);
            verify(toolbar.unlink_enabled);
            mouseClick(toolbar.unlink_button);
            compare(calls("ProjectState", "unlink_clips"), [[["v1", "a1"]]]);
            // v2's row says its sound cannot be taken out (already extracted, say); a1 is on an
            // audio track; t1 is no media clip: Extract stays off for each.
            for (const c of [["3", "v2"], ["1", "a1"], ["2", "t1"]]) {
                select(c[0], c[1], [c[1]]);
                verify(!toolbar.extract_enabled, c[1]);
            }
            // A selected id that no longer resolves: Delete stays on, Split and Extract go off.
            select("3", "gone", ["gone"]);
            TimelineState.playhead = 45;
            verify(toolbar.delete_enabled && !toolbar.split_enabled && !toolbar.extract_enabled);
            mouseClick(toolbar.delete_button);
            compare(calls("ProjectState", "delete_clips"), [[["gone"]]]);
            compare(TimelineState.selected_clip_id, "");  // the selection goes with it
            compare(toolbar.delete_button.opacity, 0.35);
        }

        function test_marker_adds_at_the_playhead_with_no_name_or_colour() {
            TimelineState.playhead = 77;
            mouseClick(toolbar.marker_button);
            mouseClick(toolbar.marker_button);
            compare(calls("TimelineState", "add_marker"), [["", 77, ""], ["", 77, ""]]);
        }

        function test_toggles_flip_their_flags_and_light_up() {
            const accent = ThemeState.palette.accent;
            mouseClick(toolbar.loop_button);
            verify(TimelineState.loop_enabled);
            const loop = toolbar.loop_button;
            compare(loop.surface.border.width, 1);
            verify(Qt.colorEqual(loop.surface.color, Qt.rgba(accent.r, accent.g, accent.b, 51 / 255)));
            verify(Qt.colorEqual(loop.surface.children[0].color, accent));
            mouseMove(loop, 5, 5);  // hovering a lit toggle changes nothing
            verify(Qt.colorEqual(loop.surface.color, Qt.rgba(accent.r, accent.g, accent.b, 51 / 255)));
            compare(TestHarness.worker.count, 0);  // Loop reaches no worker
            mouseClick(toolbar.snap_button);
            mouseClick(toolbar.preview_button);
            verify(!TimelineState.snap_enabled && !TimelineState.hover_preview_enabled);
            compare(toolbar.snap_button.surface.border.width, 0);
            compare(TestHarness.worker.count, 0);
            // Magnet and Link also tell the worker, with the new value, after the flag flips.
            TimelineState.magnet_enabled = false;
            mouseClick(toolbar.magnet_button);
            mouseClick(toolbar.magnet_button);
            compare(calls("ProjectState", "toggle_main_track_magnet"), [[true], [false]]);
            verify(!TimelineState.magnet_enabled);
            TimelineState.linkage_enabled = false;
            mouseClick(toolbar.link_button);
            mouseClick(toolbar.link_button);
            compare(calls("ProjectState", "toggle_linkage"), [[true], [false]]);
        }

        function test_the_track_height_button_cycles_and_never_lights() {
            TimelineState.track_height_index = 2;
            const seen = [];
            for (let i = 0; i < 3; ++i) {
                mouseClick(toolbar.track_height_button);
                seen.push(TimelineState.track_height_index + " " + toolbar.track_height_button.caption);
                compare(toolbar.track_height_button.surface.border.width, 0);
            }
            compare(seen, ["0 H-S", "1 H-M", "2 H-L"]);
            TimelineState.track_height_index = 7;
            compare(toolbar.track_height_button.caption, "H-M");
            mouseClick(toolbar.track_height_button);
            compare(TimelineState.track_height_index, 2);
        }

        function test_the_zoom_slider_reads_and_sets_the_zoom_on_a_log_scale() {
            fuzzyCompare(toolbar.zoom_slider.value, 100 * Math.log(60) / Math.log(800), 1e-4);  // zoom 3
            TimelineState.zoom = 0.05;
            fuzzyCompare(toolbar.zoom_slider.value, 0, 1e-9);
            TimelineState.zoom = 40;
            fuzzyCompare(toolbar.zoom_slider.value, 100, 1e-9);
            // Dragging to the ends sets the bounds; the slider follows the zoom.
            const slider = toolbar.zoom_slider;
            mousePress(slider, 10, 12);
            mouseMove(slider, -50, 12, -1, Qt.LeftButton);
            mouseRelease(slider, -50, 12);
            fuzzyCompare(TimelineState.zoom, 0.05, 1e-6);
            mousePress(slider, 100, 12);
            mouseMove(slider, 300, 12, -1, Qt.LeftButton);
            mouseRelease(slider, 300, 12);
            fuzzyCompare(TimelineState.zoom, 40, 1e-4);
            // "−" and "+" move 8 points, held within 0..100.
            TimelineState.zoom = TimelineGeometry.zoom_at_position(4, 0.05, 40);
            mouseClick(toolbar.zoom_out_button);
            fuzzyCompare(slider.value, 0, 1e-3);
            TimelineState.zoom = TimelineGeometry.zoom_at_position(96, 0.05, 40);
            mouseClick(toolbar.zoom_in_button);
            fuzzyCompare(slider.value, 100, 1e-3);
            mouseClick(toolbar.zoom_out_button);
            fuzzyCompare(slider.value, 92, 1e-3);
            // Fit: the sequence in the lanes, scrolled to the start; the slider follows.
            TimelineViewport.scroll_x = -40;
            mouseClick(toolbar.fit_button);
            compare(TimelineViewport.scroll_x, 0);
            fuzzyCompare(slider.value, TimelineGeometry.zoom_position(TimelineState.zoom, 0.05, 40), 1e-6);
        }

        function test_the_timecode_reads_playhead_and_end() {
            TimelineState.playhead = 45;
            const text = toolbar.timecode_label.text;
            compare(text, SequenceMetrics.format_timecode(45, 30, 1, false) + " / " + SequenceMetrics.format_timecode(150, 30, 1, false));
            verify(text.indexOf(" / ") > 0);
            verify(toolbar.timecode_label.mono);
            verify(Qt.colorEqual(toolbar.timecode_label.color, ThemeState.palette.text_secondary));
            compare(toolbar.timecode_label.font.pixelSize, 11);
        }

        function test_every_theme_restyles_the_buttons_and_keeps_their_sizes() {
            TimelineState.loop_enabled = true;
            const width = toolbar.undo_button.width;
            for (const theme of [0, 1, 2]) {
                ThemeState.theme_index = theme;
                compare(toolbar.undo_button.surface.radius, theme === 1 ? 4 : 3);
                verify(Qt.colorEqual(toolbar.loop_button.surface.border.color, ThemeState.palette.accent));
                verify(Qt.colorEqual(toolbar.divider.color, ThemeState.palette.divider));
                compare(toolbar.undo_button.width, width);
                compare(toolbar.undo_button.height, 24);
            }
        }
    }
}
