import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1200
    height: 400

    // A fresh body per test: its own state (the scroll bar's fade) starts anew.
    Component {
        id: body_component

        TimelineBody {
            width: 1200
            height: 400
        }
    }

    property var body: null

    // 30 fps; from the top: the main video track, a text track and an audio track. v1 and a1 are
    // linked (a clip and its extracted sound).
    readonly property var project: ({
        rate_num: 30, rate_den: 1,
        tracks: [
            { id: "3", kind: 0, color: "#4a6fa5", main: true, clips: [
                { id: "v1", start_tick: 0, duration_ticks: 90, link_id: "L", label: "Beach" },
                { id: "v2", start_tick: 90, duration_ticks: 60, label: "Dunes" } ] },
            { id: "2", kind: 2, color: "#5e8b7e", clips: [
                { id: "t1", start_tick: 100, duration_ticks: 40, label: "Text" } ] },
            { id: "1", kind: 1, color: "#c99846", clips: [
                { id: "a1", start_tick: 0, duration_ticks: 90, link_id: "L", label: "Beach" } ] } ],
        markers: [ { id: "m1", tick: 200 } ]
    })

    // The lanes start at (160, 70) in the body; row r's blocks sit 2.5 px below (r + 1) × pitch.
    readonly property real lanes_x: 160
    readonly property real lanes_y: 70
    readonly property real pitch: 68

    function find_block(item, clip_id) {
        if (item.clip_id === clip_id && item.block_width !== undefined)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find_block(item.children[i], clip_id);
            if (found)
                return found;
        }
        return null;
    }

    function child_named(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            if (item.children[i].objectName === name)
                return item.children[i];
        }
        return null;
    }

    function calls(callback) {
        return TestHarness.worker.calls_of("ProjectState", callback);
    }

    TestCase {
        name: "TimelineBody"
        when: windowShown

        // The scroll indicator dims on a 1500 ms timer, which a loaded machine runs late.
        readonly property int settle_ms: 10000

        function init() {
            TestHarness.reset_globals();
            TimelineFixture.load(root.project);
            root.body = createTemporaryObject(body_component, root);
            mouseMove(root, 5, 5);  // over the toolbar row: away from the lanes and the ruler
            TestHarness.worker.clear();
        }

        function test_clips_sit_at_their_ticks_data() {
            return [
                { tag: "zoom 3", zoom: 3, blocks: [
                    { id: "v1", row: 0, start: 0, length: 90 }, { id: "v2", row: 0, start: 90, length: 60 },
                    { id: "t1", row: 1, start: 100, length: 40 }, { id: "a1", row: 2, start: 0, length: 90 } ] },
                { tag: "zoom 0.5", zoom: 0.5, blocks: [
                    { id: "v1", row: 0, start: 0, length: 90 }, { id: "v2", row: 0, start: 90, length: 60 },
                    { id: "t1", row: 1, start: 100, length: 40 }, { id: "a1", row: 2, start: 0, length: 90 } ] },
            ];
        }

        function test_clips_sit_at_their_ticks(data) {
            TimelineState.zoom = data.zoom;
            for (const b of data.blocks) {
                const block = find_block(body, b.id);
                verify(block !== null, b.id);
                const at = block.mapToItem(body, 0, 0);
                compare(at.x, root.lanes_x + b.start * data.zoom, b.id + " x");
                compare(at.y, root.lanes_y + (b.row + 1) * root.pitch + 2.5, b.id + " y");
                compare(block.width, b.length * data.zoom, b.id + " width");
                compare(block.height, 55, b.id + " height");
            }
            // The pixels: each block in its track's colour, the lane strip around it.
            const image = grabImage(body);
            const v2 = find_block(body, "v2").mapToItem(body, 0, 0);
            verify(Qt.colorEqual(image.pixel(v2.x + 30 * data.zoom, v2.y + 27), "#4a6fa5"));
            const t1 = find_block(body, "t1").mapToItem(body, 0, 0);
            verify(Qt.colorEqual(image.pixel(t1.x + 20 * data.zoom, t1.y + 27), "#5e8b7e"));
            verify(Qt.colorEqual(image.pixel(t1.x - 2, t1.y + 27), ThemeState.palette.surface_raised));
        }

        function test_the_ruler_scrubs_the_playhead_with_snapping() {
            const moves = [];
            const spy = (function() { return function() { moves.push(TimelineState.playhead); }; })();
            TimelineState.playhead_changed.connect(spy);
            const presses = AppShellState.focus_request;
            // 276 px is tick 92; v1's end at 90 is within the 3-tick snap distance at zoom 3.
            mousePress(body.ruler, 276, 15);
            compare(TimelineState.playhead, 90);
            mouseMove(body.ruler, 240, 15, -1, Qt.LeftButton);
            compare(TimelineState.playhead, 80);
            mouseMove(body.ruler, 900, 15, -1, Qt.LeftButton);
            compare(TimelineState.playhead, 150);  // never past the end of the last clip
            mouseMove(body.ruler, -40, 15, -1, Qt.LeftButton);
            compare(TimelineState.playhead, 0);
            mouseRelease(body.ruler, -40, 15);
            compare(AppShellState.focus_request, presses + 1);  // the press only
            TimelineState.playhead_changed.disconnect(spy);
            compare(moves, [90, 80, 150, 0]);
            // Without snapping the playhead lands on the tick under the pointer.
            TimelineState.snap_enabled = false;
            mouseClick(body.ruler, 276, 15);
            compare(TimelineState.playhead, 92);
            // Moving over the ruler without a press seeks nothing.
            mouseMove(body.ruler, 300, 15);
            compare(TimelineState.playhead, 92);
            compare(body.ruler.playhead_x, 276);
        }

        function test_rubber_band_selects_two_clips_across_tracks() {
            TimelineState.selected_ids = ["a1"];
            // From empty space in the band above the first lane to the middle of the text lane.
            mousePress(body.lanes_area, 800, 20);
            mouseMove(body.lanes_area, 797, 23, -1, Qt.LeftButton);
            verify(!TimelineViewport.marquee_active);  // 3 px is still a click
            mouseMove(body.lanes_area, 350, 150, -1, Qt.LeftButton);
            verify(TimelineViewport.marquee_active);
            compare(TimelineState.selected_ids, ["v2", "t1"]);
            compare(TimelineState.selected_clip_id, "v2");
            compare(TimelineState.selected_track_id, "3");
            // The band is drawn between the two corners, in lane content coordinates.
            const band = child_named(body.lane_content, "marquee").item;
            verify(band !== null);
            compare(band.x, 350);
            compare(band.width, 450);
            mouseRelease(body.lanes_area, 350, 150);
            verify(!TimelineViewport.marquee_active);
            compare(TimelineState.selected_ids, ["v2", "t1"]);
            compare(calls("preview_playhead_frame").length, 1);
            // A click on empty lanes clears the selection.
            mouseClick(body.lanes_area, 900, 20);
            compare(TimelineState.selected_ids, []);
            compare(TimelineState.selected_clip_id, "");
        }

        function test_clicking_clips_selects_them_with_their_partners() {
            mouseClick(find_block(body, "v1"), 20, 20);
            compare(TimelineState.selected_ids, ["v1", "a1"]);
            compare(TimelineState.selected_clip_id, "v1");
            // A press on one of several selected clips keeps them and makes it the primary.
            mouseClick(find_block(body, "a1"), 20, 20);
            compare(TimelineState.selected_ids, ["v1", "a1"]);
            compare(TimelineState.selected_clip_id, "a1");
            compare(TimelineState.selected_track_id, "1");
            // Shift adds a clip; without Link a press takes the clip alone.
            mouseClick(find_block(body, "t1"), 20, 20, Qt.LeftButton, Qt.ShiftModifier);
            compare(TimelineState.selected_ids, ["v1", "a1", "t1"]);
            TimelineState.linkage_enabled = false;
            mouseClick(body.lanes_area, 900, 20);
            mouseClick(find_block(body, "v1"), 20, 20);
            compare(TimelineState.selected_ids, ["v1"]);
        }

        function test_hovering_the_lanes_previews_the_frame_under_the_pointer() {
            mouseMove(body.lanes_area, 300, 20);
            compare(TimelineViewport.skim_tick, 100);
            mouseMove(body.lanes_area, 301, 20);  // the same tick: nothing new
            const frames = calls("request_frame");
            compare(frames.length, 1);
            compare(frames[0].args, [100]);
            verify(child_named(body.lane_content, "hover_line").item !== null);
            mouseMove(root, 50, 300);  // over the header column: off the lanes
            compare(TimelineViewport.skim_tick, -1);
            compare(calls("preview_playhead_frame").length, 1);
            // No preview while playing or with the preview switched off.
            TestHarness.worker.clear();
            TimelineState.playing = true;
            mouseMove(body.lanes_area, 400, 20);
            compare(TimelineViewport.skim_tick, -1);
            TimelineState.playing = false;
            TimelineState.hover_preview_enabled = false;
            mouseMove(body.lanes_area, 420, 20);
            compare(TimelineViewport.skim_tick, -1);
            compare(calls("request_frame").length, 0);
        }

        function test_the_wheel_zooms_about_the_pointer_and_scrolls() {
            TimelineState.zoom = 10;  // 3000 px of content in 1040 px of lanes
            // Tick 50 lies under x 500 at zoom 10; after a zoom step it still does.
            mouseWheel(body.lanes_area, 500, 100, 0, 20, Qt.NoButton, Qt.ControlModifier);
            verify(TimelineState.zoom > 10);
            fuzzyCompare(50 * TimelineState.zoom + TimelineViewport.scroll_x, 500, 1e-6);
            TimelineState.zoom = 10;
            TimelineViewport.scroll_x = 0;
            mouseWheel(body.lanes_area, 500, 100, 0, -240, Qt.NoButton, Qt.ShiftModifier);
            compare(TimelineViewport.scroll_x, -120);
            mouseWheel(body.lanes_area, 500, 100, 0, 2400, Qt.NoButton, Qt.ShiftModifier);
            compare(TimelineViewport.scroll_x, 0);  // never past the start
            // Zooming out until the content fits pulls the view back to the start.
            TimelineViewport.scroll_x = -900;
            TimelineState.zoom = 1;
            compare(TimelineViewport.scroll_x, 0);
        }

        function test_the_scroll_bar_appears_with_the_first_scroll_and_dims() {
            TimelineState.zoom = 3;
            verify(!body.can_scroll_horizontally);
            TimelineState.zoom = 10;
            verify(body.can_scroll_horizontally);
            compare(body.scroll_indicator_opacity, 0);
            mouseWheel(body.lanes_area, 500, 100, 0, -240, Qt.NoButton, Qt.ShiftModifier);
            compare(body.scroll_indicator_opacity, 0.85);
            tryCompare(body, "scroll_indicator_opacity", 0.25, settle_ms);
            // Dragging the bar's thumb scrolls the lanes.
            const start = TimelineViewport.scroll_x;
            mousePress(body, 160 + 10, 395);
            mouseMove(body, 160 + 110, 395, -1, Qt.LeftButton);
            mouseRelease(body, 160 + 110, 395);
            verify(TimelineViewport.scroll_x < start);
            const block = find_block(body, "v1");
            compare(block.mapToItem(body, 0, 0).x, 160 + TimelineViewport.scroll_x);
        }

        function test_clip_block_edges_dimming_and_content_flags() {
            TimelineState.zoom = 0.2;  // v2 (60 ticks) is 12 px wide, v1 18 px
            const v2 = find_block(body, "v2");
            compare(v2.left_edge.width, 4);
            compare(v2.right_edge.x, 8);
            TimelineState.zoom = 0.5;  // v2 is 30 px wide
            compare(v2.left_edge.width, 6);
            compare(v2.right_edge.x, 24);
            compare(v2.radius, ThemeState.palette.clip_radius);
            TimelineState.zoom = 40;  // 2400 px; v1 is 3600 px, still rounded; a 4096 px block is square
            compare(find_block(body, "v1").radius, ThemeState.palette.clip_radius);
            TimelineFixture.load({ rate_num: 30, rate_den: 1, tracks: [
                { id: "9", kind: 1, color: "#c99846", enabled: false, clips: [
                    { id: "m", start_tick: 0, duration_ticks: 60, media_id: "4", volume: 1, fade_in: 0.5, rate_num: 30, rate_den: 1 },
                    { id: "q", start_tick: 60, duration_ticks: 200, media_id: "4", volume: 0 } ] } ] });
            TimelineState.zoom = 100 / 60;  // m: 2 s in 100 px
            const m = find_block(body, "m");
            compare(m.duration_seconds, 2);
            verify(m.show_waveform && !m.show_filmstrip && m.show_fade_shapes && !m.muted);
            fuzzyCompare(m.fade_in_px, 25, 1e-9);
            m.fade_drag_mode = 1;
            m.fade_drag_delta = 300;
            compare(m.live_fade_in_px, m.block_width);  // never past the block
            const q = find_block(body, "q");
            compare(q.duration_seconds, 0);  // no rate: no seconds, no fades
            verify(q.muted && !q.show_volume_line && !q.show_fade_shapes);
            // A disabled track dims its blocks to alpha 0.35.
            verify(m.dimmed);
            verify(Qt.colorEqual(m.color, Qt.rgba(0xc9 / 255, 0x98 / 255, 0x46 / 255, 89 / 255)));
            // With scroll -1000 a block at 900 px in 800 px of lanes shows tiles 0 to 3.
            TimelineViewport.visible_width = 800;
            TimelineViewport.scroll_x = -1000;
            TimelineState.zoom = 900 / 60;
            compare(q.block_x, 900);
            compare(q.first_visible_tile, 0);
            compare(q.last_visible_tile, 3);
        }

        function test_in_and_out_marks_on_the_ruler() {
            const mark = name => child_named(body.ruler, name).item;
            verify(mark("range_band") === null && mark("in_edge") === null && mark("out_edge") === null);
            TimelineState.in_mark = 10;
            verify(mark("range_band") === null && mark("in_edge") !== null && mark("out_edge") === null);
            TimelineState.out_mark = 50;
            compare(mark("range_band").x, 30);
            compare(mark("range_band").width, 120);  // from the in mark to the out mark
            verify(Qt.colorEqual(mark("range_band").color, Qt.rgba(ThemeState.palette.accent.r, ThemeState.palette.accent.g,
                                                                   ThemeState.palette.accent.b, 25 / 255)));
            compare(mark("in_edge").x, 30);
            compare(mark("out_edge").x, 148);  // the out edge ends at the out mark
            // Scrolling moves the marks, not the band's width.
            TimelineState.zoom = 10;
            TimelineViewport.scroll_x = -50;
            compare(mark("range_band").x, 50);
            compare(mark("range_band").width, 400);
            TimelineState.out_mark = 10;
            verify(mark("range_band") === null && mark("in_edge") !== null && mark("out_edge") !== null);
            // Tick 0 is a set mark; only a negative tick clears it.
            TimelineState.in_mark = 0;
            verify(body.ruler.in_mark_set && mark("in_edge") !== null && mark("range_band") !== null);
            TimelineState.in_mark = -1;
            TimelineState.out_mark = -1;
            verify(!body.ruler.in_mark_set && !body.ruler.out_mark_set);
            verify(mark("in_edge") === null && mark("out_edge") === null && mark("range_band") === null);
        }
    }
}
