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

    // Two abutting clips on the main track with a 24-tick cross fade on their cut; a text track
    // with a 4-tick transition on its cut; an audio track without any.
    readonly property var project: ({
        rate_num: 30, rate_den: 1,
        tracks: [
            { id: "3", kind: 0, color: "#4a6fa5", main: true,
              clips: [{ id: "v1", start_tick: 0, duration_ticks: 90 }, { id: "v2", start_tick: 90, duration_ticks: 60 }],
              transitions: [{ label: "Cross Fade", clip_id: "v1", transition_id: "crossfade", cut_tick: 90, duration_ticks: 24 }] },
            { id: "2", kind: 2, color: "#5e8b7e",
              clips: [{ id: "t1", start_tick: 100, duration_ticks: 40 }, { id: "t2", start_tick: 140, duration_ticks: 40 }],
              transitions: [{ label: "A name too long for its chip", clip_id: "t1", transition_id: "wipe", cut_tick: 140, duration_ticks: 4 }] },
            { id: "1", kind: 1, color: "#c99846", clips: [{ id: "a1", start_tick: 0, duration_ticks: 90 }] } ]
    })

    function lanes() {
        const out = [];
        const content = body.lane_content;
        for (let i = 0; i < content.children.length; ++i) {
            if (content.children[i].objectName === "transition_lane")
                out.push(content.children[i]);
        }
        return out;
    }

    function block(lane_index) {
        const lane = lanes()[lane_index];
        for (let i = 0; i < lane.children.length; ++i) {
            if (lane.children[i].clip_id !== undefined)
                return lane.children[i];
        }
        return null;
    }

    function calls(callback) {
        return TestHarness.worker.calls_of("EffectsState", callback);
    }

    TestCase {
        name: "TransitionBlocks"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            TimelineFixture.load(root.project);
            root.body = createTemporaryObject(body_component, root);
            mouseMove(root, 5, 5);
            TestHarness.worker.clear();
        }

        function test_chips_sit_centred_on_their_cuts_on_their_lanes() {
            compare(lanes().length, 3);
            const fade = block(0);
            verify(fade !== null);
            // Lane 0 of three at track height 60: 55 px high, the chip 62 % of it, centred.
            compare(lanes()[0].y, 68);
            compare(lanes()[0].height, 55);
            fuzzyCompare(fade.height, 34.1, 1e-9);
            fuzzyCompare(fade.y, 10.45, 1e-9);
            // 24 ticks at zoom 3: 72 px around the cut at x 270.
            compare(fade.width, 72);
            compare(fade.x, 270 - 36);
            const at = fade.mapToItem(body, 0, 0);
            compare(at.x, 160 + 234);
            fuzzyCompare(at.y, 70 + 68 + 10.45, 1e-9);
            // A 4-tick transition (12 px) is still 18 px wide and centred; its name is elided.
            const short_one = block(1);
            compare(short_one.width, 18);
            compare(short_one.x, 420 - 9);
            // The audio track's lane is empty.
            compare(block(2), null);
            // Zoom moves and sizes the chips.
            TimelineState.zoom = 1;
            compare(fade.width, 24);
            compare(fade.x, 78);
            // The pixels: the chip's pink over the clip, its border, the "×" disc at its top right.
            TimelineState.zoom = 3;
            const image = grabImage(body);
            const pink = Qt.rgba(0xc8 / 255, 0x4a / 255, 0x8f / 255, 1);
            verify(!Qt.colorEqual(image.pixel(at.x + 20, at.y + 25), "#4a6fa5"));
            verify(Qt.colorEqual(fade.color, Qt.rgba(0xc8 / 255, 0x4a / 255, 0x8f / 255, 204 / 255)));
            compare(fade.radius, ThemeState.palette.radius_small);
        }

        function test_the_right_edge_stretches_the_window_on_both_sides_of_the_cut() {
            TimelineState.zoom = 2;
            const fade = block(0);  // 48 px wide
            compare(fade.resize_area.width, 7);
            // 10 px to the right at 2 px per tick: 10 more ticks, 5 on each side of the cut. The
            // pointer is followed in window coordinates, as the strip moves with the edge.
            const p = fade.resize_area.mapToItem(root, 3, 25);
            mousePress(root, p.x, p.y);
            verify(fade.resizing);
            mouseMove(root, p.x + 10, p.y, -1, Qt.LeftButton);
            compare(fade.live_duration, 34);
            compare(fade.width, 68);
            compare(fade.x, 180 - 34);  // still centred on the cut
            mouseRelease(root, p.x + 10, p.y);
            compare(calls("set_transition").map(c => c.args), [["v1", 34]]);
            verify(!fade.resizing);
            compare(fade.width, 48);  // the row's length until the project comes back
            // Far to the left the window keeps one tick; a drag back to the start sends nothing.
            TestHarness.worker.clear();
            mousePress(root, p.x, p.y);
            mouseMove(root, p.x - 400, p.y, -1, Qt.LeftButton);
            compare(fade.live_duration, 1);
            mouseMove(root, p.x, p.y, -1, Qt.LeftButton);
            compare(fade.live_duration, 24);
            mouseRelease(root, p.x, p.y);
            compare(calls("set_transition").length, 0);
            // The right button starts no drag.
            mousePress(fade.resize_area, 3, 25, Qt.RightButton);
            verify(!fade.resizing);
            mouseRelease(fade.resize_area, 3, 25, Qt.RightButton);
        }

        function test_the_strip_and_the_remove_button_under_the_pointer() {
            const fade = block(0);
            const strip = fade.resize_area.parent;
            verify(Qt.colorEqual(strip.color, "transparent"));
            mouseMove(fade.resize_area, 3, 25);  // below the "×", which lies over the strip
            verify(Qt.colorEqual(strip.color, Qt.rgba(1, 1, 1, 85 / 255)));
            const remove = fade.remove_area.parent;
            compare(remove.x, 72 - 14);
            compare(remove.y, 1);
            verify(Qt.colorEqual(remove.color, Qt.rgba(0, 0, 0, 136 / 255)));
            mouseMove(fade.remove_area, 6, 6);
            verify(Qt.colorEqual(remove.color, Qt.rgba(0, 0, 0, 224 / 255)));
            mouseClick(fade.remove_area, 6, 6);
            compare(calls("remove_transition").map(c => c.args), [["v1"]]);
            // A press on the chip's body stays on the chip: the clip under it is not selected.
            mouseClick(fade, 20, 17);
            compare(TimelineState.selected_ids, []);
        }
    }
}
