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

    // 30 fps at zoom 2 (60 px a second). A video clip with keyframes and a linked sound clip with
    // fades, a half volume, beats and a speed badge; a second audio clip with keyframed volume.
    readonly property var project: ({
        rate_num: 30, rate_den: 1,
        tracks: [
            { id: "3", kind: 0, color: "#4a6fa5", main: true, clips: [
                { id: "v1", rate_num: 30, rate_den: 1, start_tick: 0, duration_ticks: 150, link_id: "L", label: "Beach", media_id: "7",
                  has_audio: true, keyframe_ticks: [0, 30, 90], can_reverse: true, can_ripple_delete: true,
                  audio_extractable: true, duration_label: "00:05" } ] },
            { id: "1", kind: 1, color: "#c99846", clips: [
                { id: "a1", rate_num: 30, rate_den: 1, start_tick: 0, duration_ticks: 150, link_id: "L", label: "Beach sound", media_id: "7",
                  has_audio: true, fade_in: 1.0, fade_out: 0.5, beats: [15, 45], speed_label: "2x" },
                { id: "a2", rate_num: 30, rate_den: 1, start_tick: 200, duration_ticks: 100, label: "Song", media_id: "8", has_audio: true,
                  volume: 0.5, can_ripple_delete: true },
                { id: "a3", rate_num: 30, rate_den: 1, start_tick: 320, duration_ticks: 100, label: "Voice", media_id: "9", has_audio: true,
                  volume_keyframed: true, volume_path: "M 0.0 500.0 L 1000.0 0.0",
                  volume_keyframes: [{ tick: 320, value: 1 }, { tick: 370, value: 2.5 }] } ] } ]
    })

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

    function find_named(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find_named(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function loaded(block, name) {
        const loader = find_named(block, name);
        return loader && loader.item ? loader.item : null;
    }

    function select(clip_id, track_id) {
        TimelineState.selected_ids = [clip_id];
        TimelineState.selected_track_id = track_id;
        TimelineState.selected_clip_id = clip_id;
    }

    function calls(global, callback) {
        return TestHarness.worker.calls_of(global, callback);
    }

    TestCase {
        name: "ClipDecorations"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            TimelineFixture.load(root.project);
            TimelineState.zoom = 2;
            root.body = createTemporaryObject(body_component, root);
            TestHarness.worker.clear();
        }

        function cleanup() {
            for (const id of ["v1", "a1", "a2", "a3"]) {
                const block = find_block(body, id);
                if (block && block.clip_menu)
                    block.clip_menu.close();
            }
        }

        function test_fade_shapes_follow_the_row_and_the_drag() {
            const block = find_block(body, "a1");
            compare(block.block_width, 300);
            compare(block.fade_in_px, 60);  // 1 s of 5 s
            compare(block.fade_out_px, 30);
            verify(loaded(block, "fade_in_overlay") !== null);
            verify(loaded(block, "fade_out_overlay") !== null);
            verify(loaded(find_block(body, "a2"), "fade_in_overlay") === null);
            // The shade darkens the block just inside the left edge, not beyond the fade.
            const image = grabImage(body);
            const at = block.mapToItem(body, 0, 0);
            verify(!Qt.colorEqual(image.pixel(at.x + 10, at.y + 20), "#c99846"));  // under the fade-in triangle
            verify(Qt.colorEqual(image.pixel(at.x + 150, at.y + 20), "#c99846"));
        }

        function test_a_fade_handle_drag_commits_both_fades_data() {
            return [
                { tag: "fade-in to 40 px more", knob: "fade_in_knob", dx: 40, fade_in: 100 / 300 * 5, fade_out: 0.5 },
                { tag: "fade-in past the end", knob: "fade_in_knob", dx: 600, fade_in: 5, fade_out: 0.5 },
                { tag: "fade-in left of the start", knob: "fade_in_knob", dx: -200, fade_in: 0, fade_out: 0.5 },
                { tag: "fade-out 60 px longer", knob: "fade_out_knob", dx: -60, fade_in: 1, fade_out: 90 / 300 * 5 },
            ];
        }

        function test_a_fade_handle_drag_commits_both_fades(data) {
            const block = find_block(body, "a1");
            verify(loaded(block, "fade_handles") === null);  // only while selected
            select("a1", "1");
            const handles = loaded(block, "fade_handles");
            verify(handles !== null);
            const knob = handles[data.knob === "fade_in_knob" ? "fade_in_knob" : "fade_out_knob"];
            compare(knob.x, data.knob === "fade_in_knob" ? 53 : 300 - 30 - 7);
            const focus = AppShellState.focus_request;
            const x0 = knob.x + 7;  // in the handles' coordinates, which stay put while the knob follows
            mousePress(handles, x0, 8);
            compare(block.fade_drag_mode, data.knob === "fade_in_knob" ? 1 : 2);
            compare(AppShellState.focus_request, focus + 1);
            mouseMove(handles, x0 + data.dx / 2, 8);
            mouseMove(handles, x0 + data.dx, 8);
            mouseRelease(handles, x0 + data.dx, 8);
            const sent = calls("InspectorState", "set_clip_audio_from_timeline");
            compare(sent.length, 1);
            compare(sent[0].args[0], "a1");
            fuzzyCompare(sent[0].args[1], data.fade_in, 1e-5);
            fuzzyCompare(sent[0].args[2], data.fade_out, 1e-5);
            compare(block.fade_drag_mode, 0);
            compare(block.fade_drag_delta, 0);
        }

        function test_fade_handles_ignore_a_locked_track_and_the_right_button() {
            const block = find_block(body, "a1");
            select("a1", "1");
            const knob = loaded(block, "fade_handles").fade_in_knob;
            mousePress(knob, 7, 7, Qt.RightButton);
            compare(block.fade_drag_mode, 0);
            mouseRelease(knob, 7, 7, Qt.RightButton);
            block.track_locked = true;
            mousePress(knob, 7, 7);
            mouseRelease(knob, 27, 7);
            compare(block.fade_drag_mode, 0);
            compare(calls("InspectorState", "set_clip_audio_from_timeline").length, 0);
        }

        function test_keyframe_marks_drag_and_remove() {
            const block = find_block(body, "v1");
            verify(loaded(block, "keyframe_markers") === null);
            select("v1", "3");
            const markers = loaded(block, "keyframe_markers");
            const marks = [];
            for (let i = 0; i < markers.children.length; ++i) {
                if (markers.children[i].objectName === "keyframe_marker")
                    marks.push(markers.children[i]);
            }
            compare(marks.length, 3);
            compare(marks.map(m => m.x), [-7, 53, 173]);
            // A drag of 31 px at 2 px a tick lands 16 ticks later (a half rounds away from zero).
            const second = marks[1];
            mousePress(second, 7, 7);
            compare(block.dragged_keyframe_tick, 30);
            mouseMove(second, 20, 7);
            mouseMove(second, 38, 7);
            compare(block.keyframe_drop_tick, 46);
            mouseRelease(second, 38, 7);
            compare(calls("InspectorSecondaryState", "retime_keyframes").length, 1);
            compare(calls("InspectorSecondaryState", "retime_keyframes")[0].args, ["v1", 30, 46]);
            compare(block.dragged_keyframe_tick, -1);
            // Less than half a tick of travel sends nothing; past the end lands on the last tick.
            mousePress(second, 7, 7);
            mouseRelease(second, 7.5, 7);
            compare(calls("InspectorSecondaryState", "retime_keyframes").length, 1);
            mousePress(marks[2], 7, 7);
            mouseMove(marks[2], 400, 7);
            compare(block.keyframe_drop_tick, 149);
            mouseRelease(marks[2], 400, 7);
            compare(calls("InspectorSecondaryState", "retime_keyframes")[1].args, ["v1", 90, 149]);
            // A right press removes at once and says how to get the keyframes back.
            mousePress(marks[0], 7, 7, Qt.RightButton);
            compare(calls("InspectorSecondaryState", "remove_keyframes")[0].args, ["v1", 0]);
            compare(block.hint_text, "Keyframes removed. Press Ctrl+Z to undo.");
            verify(loaded(block, "hint") !== null);
            mouseRelease(marks[0], 7, 7, Qt.RightButton);
        }

        function test_badges_follow_the_row() {
            const strip = loaded(find_block(body, "a1"), "header_strip");
            const shown = name => find_named(strip, name).visible;
            verify(shown("badge_fades"));
            verify(shown("badge_speed"));
            verify(!shown("badge_muted"));
            verify(!shown("badge_volume"));
            verify(shown("badge_duration"));
            const song = loaded(find_block(body, "a2"), "header_strip");
            verify(find_named(song, "badge_volume").visible);
            compare(find_named(song, "badge_volume").label, "50%");
            verify(find_named(loaded(find_block(body, "a3"), "header_strip"), "badge_volume_keys").visible);
            // The badge row ends 4 px inside the block's right edge.
            const row = strip.badge_row;
            compare(row.x + row.width, 300 - 4);
        }

        function test_volume_envelope_dots_sit_on_their_keyframes() {
            const block = find_block(body, "a3");
            const dots = [];
            const collect = item => {
                if (item.objectName === "volume_key_dot")
                    dots.push(item);
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i]);
            };
            collect(block);
            compare(dots.length, 2);
            compare(dots[0].x, -3);                    // the clip's first tick
            compare(dots[0].y, block.height / 2 - 3);  // gain 1: the middle
            compare(dots[1].x, 50 * 2 - 3);
            compare(dots[1].y, -3);                    // gain 2 and more: the top edge
            compare(dots[1].color.a, 229 / 255);
        }

        function test_volume_percent_rounds_halves_to_even() {
            const strip = loaded(find_block(body, "a1"), "header_strip");
            compare(strip.percent(0.125), "12%");
            compare(strip.percent(1.25), "125%");
            compare(strip.percent(0.333), "33%");
            compare(strip.percent(0.135), "14%");
        }

        function open_menu(clip_id) {
            const block = find_block(body, clip_id);
            mousePress(block.body_area, 100, 30, Qt.RightButton);
            mouseRelease(block.body_area, 100, 30, Qt.RightButton);
            verify(block.clip_menu !== null);
            tryCompare(block.clip_menu, "opened", true);
            waitForRendering(block.clip_menu.contentItem);
            return block.clip_menu;
        }

        function entries(menu) {
            const out = [];
            for (const name of ["menu_split", "menu_copy", "menu_duplicate", "menu_delete", "menu_ripple_delete",
                                "menu_reverse", "menu_extract_audio", "menu_unlink"]) {
                const e = find_named(menu.contentItem, name);
                if (e.visible)
                    out.push(e.label);
            }
            return out;
        }

        function test_menu_entries_show_exactly_when_they_apply() {
            TimelineState.linkage_enabled = false;
            TimelineState.playhead = 500;
            let menu = open_menu("a2");
            compare(entries(menu), ["Copy", "Duplicate", "Delete", "Ripple delete"]);
            tryCompare(menu, "height", 4 + 4 + 28 * 4);
            menu.close();
            TimelineState.playhead = 60;
            menu = open_menu("v1");
            compare(entries(menu), ["Split at playhead", "Copy", "Duplicate", "Delete", "Ripple delete", "Reverse",
                                    "Extract audio", "Unlink"]);
            tryCompare(menu, "height", 4 + 4 + 28 * 8);
            menu.close();
        }

        function test_menu_commands_reach_the_project_data() {
            return [
                { tag: "split", entry: "menu_split", callback: "split_clip", args: ["v1", 60] },
                { tag: "copy", entry: "menu_copy", callback: "copy_clips", args: [["v1"]] },
                { tag: "duplicate", entry: "menu_duplicate", callback: "duplicate_clip", args: [["v1"]] },
                { tag: "delete", entry: "menu_delete", callback: "delete_clips", args: [["v1"]] },
                { tag: "ripple delete", entry: "menu_ripple_delete", callback: "ripple_delete_clips", args: [["v1"]] },
                { tag: "reverse", entry: "menu_reverse", callback: "reverse_clip", args: ["v1"] },
                { tag: "extract audio", entry: "menu_extract_audio", callback: "extract_audio", args: ["v1"] },
                { tag: "unlink", entry: "menu_unlink", callback: "unlink_clips", args: [["v1"]] },
            ];
        }

        function test_menu_commands_reach_the_project(data) {
            TimelineState.linkage_enabled = false;
            TimelineState.playhead = 60;
            const menu = open_menu("v1");
            TestHarness.worker.clear();
            const focus = AppShellState.focus_request;
            // The selection moves elsewhere while the menu is open: the command still acts on v1.
            select("a2", "1");
            mouseClick(find_named(menu.contentItem, data.entry), 20, 14);
            compare(AppShellState.focus_request, focus + 1);
            const sent = calls("ProjectState", data.callback);
            compare(sent.length, 1);
            compare(sent[0].args, data.args);
            tryCompare(find_block(body, "v1"), "clip_menu", null);
        }

        function test_a_second_right_press_reopens_the_menu_at_the_pointer() {
            const first = open_menu("a2");
            const block = find_block(body, "a1");
            mousePress(block.body_area, 40, 20, Qt.RightButton);
            mouseRelease(block.body_area, 40, 20, Qt.RightButton);
            tryCompare(block.clip_menu, "opened", true);
            compare(block.clip_menu.x, block.menu_x);
            compare(block.clip_menu.y, block.menu_y);
            fuzzyCompare(block.menu_x, 40, 1);
            fuzzyCompare(block.menu_y, 20, 1);
            tryCompare(find_block(body, "a2"), "clip_menu", null);
        }

        function test_strip_tiles_by_clip_kind() {
            const tiles = loader => {
                const out = [];
                const item = loader.item;
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName === "strip_tile")
                        out.push(item.children[i]);
                }
                return out;
            };
            const video = find_block(body, "v1");
            const film = find_named(video, "filmstrip");
            verify(film.item !== null);
            compare(tiles(film).length, 2);
            verify(find_named(video, "waveform_band").item !== null);  // the video has sound
            verify(find_named(video, "waveform").item === null);
            compare(find_named(video, "waveform_band").height, Math.min(0.34 * video.height, 26));
            const audio = find_block(body, "a2");
            verify(find_named(audio, "filmstrip").item === null);
            verify(find_named(audio, "waveform").item !== null);
            // The pixels: frames on the video clip's upper part, the waveform on the audio clip.
            const image = grabImage(body);
            const v = video.mapToItem(body, 0, 0);
            verify(Qt.colorEqual(image.pixel(v.x + 100, v.y + 20), Qt.rgba(200 / 255, 40 / 255, 40 / 255, 1)));
            const a = audio.mapToItem(body, 0, 0);
            verify(Qt.colorEqual(image.pixel(a.x + 100, a.y + 40), Qt.rgba(40 / 255, 200 / 255, 40 / 255, 1)));
        }

        function test_generated_clips_preview_their_content() {
            TimelineFixture.load({ rate_num: 30, rate_den: 1, tracks: [
                { id: "9", kind: 2, color: "#5e8b7e", clips: [
                    { id: "t1", start_tick: 0, duration_ticks: 100, label: "Title", text: "Hello" },
                    { id: "t2", start_tick: 120, duration_ticks: 100, label: "Named" } ] },
                { id: "8", kind: 3, color: "#7a5ea5", clips: [
                    { id: "s1", start_tick: 0, duration_ticks: 100, generator_kind: "solid", generator_color: "#ff0000" },
                    { id: "e1", start_tick: 120, duration_ticks: 100, generator_kind: "ellipse", generator_color: "#00ff00" },
                    { id: "r1", start_tick: 240, duration_ticks: 100, generator_kind: "rect", generator_color: "#0000ff" } ] } ] });
            const text = name => find_named(loaded(find_block(body, name), "content_preview"), "text_preview").text;
            compare(text("t1"), "Hello");
            compare(text("t2"), "Named");  // no text: the label
            const solid = loaded(find_block(body, "s1"), "content_preview");
            verify(find_named(solid, "solid_fill").visible);
            const ellipse = find_named(loaded(find_block(body, "e1"), "content_preview"), "shape_preview");
            const h = find_block(body, "e1").height;
            compare(ellipse.width, Math.min(200 - 8, 0.7 * h));
            compare(ellipse.radius, ellipse.height / 2);
            compare(find_named(loaded(find_block(body, "r1"), "content_preview"), "shape_preview").radius, 2);
            verify(loaded(find_block(body, "s1"), "filmstrip") === null);
            const image = grabImage(body);
            const s = find_block(body, "s1").mapToItem(body, 0, 0);
            verify(Qt.colorEqual(image.pixel(s.x + 100, s.y + 30), "#ff0000"));
        }

        function test_selection_outline_and_grips() {
            const block = find_block(body, "a2");
            verify(loaded(block, "selection_outline") === null);
            select("a2", "1");
            const outline = loaded(block, "selection_outline");
            compare(outline.width, 200);
            verify(Qt.colorEqual(outline.border.color, ThemeState.palette.text_primary));
        }
    }
}
