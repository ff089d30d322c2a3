// The preview panel with the wired transform geometry and the recording fake worker: layout and
// canvas fit, the frame and gesture layers, the transform frame, the canvas gestures and what
// they send, pan and zoom, the transport bar's view controls.
import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: panel_component
        PreviewPanel {
            width: 800
            height: 600
        }
    }

    property var panel: null
    readonly property var canvas: panel ? panel.canvas : null

    // 30 fps on a 1920 × 1080 canvas. The panel's canvas area is 780 × 486, so the canvas shows
    // at scale 780 ÷ 1920 = 0.40625 from (0, 23.625). Clip "5" (full-canvas media at half size,
    // moved a tenth of the canvas right) has its anchor on screen at (468, 243) and its box from
    // (273, 133.3125) to (663, 352.6875); its rotate handle is at (468, 378.6875).
    readonly property var project: ({
        canvas_width: 1920, canvas_height: 1080, rate_num: 30, rate_den: 1,
        tracks: [ { id: "2", clips: [ { id: "5", media_id: "1", duration: 90, intrinsic_width: 1920,
                                        intrinsic_height: 1080, position_x: 0.1, scale: 0.5 } ] } ]
    })
    readonly property point anchor: Qt.point(468, 243)
    readonly property point rotate_handle: Qt.point(468, 378.6875)
    readonly property point corner_br: Qt.point(663, 352.6875)

    function find(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }
    function shown(name) {
        return find(root.canvas, name).item;
    }
    function calls(callback) {
        return TestHarness.worker.calls_of("ProjectState", callback);
    }
    function touch() {
        return find(root.canvas, "canvas_touch");
    }

    TestCase {
        name: "PreviewPanel"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            PreviewFixture.load(root.project);
            root.panel = createTemporaryObject(panel_component, root);
            verify(root.panel);
            TestHarness.worker.clear();
        }

        function test_layout_header_canvas_area_and_transport() {
            const header = root.find(root.panel, "preview_header");
            compare(header.y, 0);
            compare(header.width, 800);
            compare(header.height, 50);
            const title = root.find(header, "header_title");
            compare(title.item.text, "Preview");
            fuzzyCompare(title.x, (800 - title.width) / 2, 0.01);
            compare(root.canvas.x, 10);
            compare(root.canvas.y, 50);
            compare(root.canvas.width, 780);
            compare(root.canvas.height, 486);
            const bar = root.find(root.panel, "transport_bar");
            compare(bar.x, 10);
            compare(bar.y, 560);
            compare(bar.height, 30);
            // Three columns of a third of the bar, 8 px apart.
            compare(root.find(bar, "play_group").x, 780 * 0.33 + 8);
            compare(root.find(bar, "view_group").x, 2 * (780 * 0.33 + 8));
            compare(root.find(bar, "timecode_group").width, 780 * 0.33);
            // The panel's colour and corners follow the theme.
            for (const index of [0, 1, 2]) {
                ThemeState.theme_index = index;
                verify(Qt.colorEqual(root.panel.color, ThemeState.palette.surface_popup));
                compare(root.panel.radius, ThemeState.palette.radius_medium_b);
                verify(Qt.colorEqual(header.children[0].color, ThemeState.palette.color_10));
            }
        }

        function test_canvas_fit_zoom_and_pan() {
            const c = root.canvas;
            compare(c.fit_width, 780);
            compare(c.fit_height, 438.75);
            compare(c.canvas_x, 0);
            compare(c.canvas_y, 23.625);
            // Zoom 2 about the area's centre, then a pan moves it by exactly that much.
            DropTargetState.preview_zoom = 2;
            compare(c.canvas_width, 1560);
            compare(c.canvas_x, -390);
            DropTargetState.preview_pan_x = 30;
            DropTargetState.preview_pan_y = -12;
            compare(c.canvas_x, -360);
            compare(c.canvas_y, (486 - 877.5) / 2 - 12);
            // A tall canvas is fitted by the area's height and centred across.
            DropTargetState.preview_zoom = 1;
            DropTargetState.preview_pan_x = 0;
            DropTargetState.preview_pan_y = 0;
            PreviewFixture.load({ canvas_width: 1080, canvas_height: 1920, tracks: [] });
            compare(c.fit_height, 486);
            compare(c.canvas_x, (780 - 486 * 1080 / 1920) / 2);
            // No canvas size shows no rectangle rather than dividing by zero.
            PreviewFixture.load({ canvas_width: 0, canvas_height: 0, tracks: [] });
            compare(c.canvas_width, 0);
            compare(c.canvas_height, 0);
        }

        function test_the_frame_is_drawn_in_the_canvas_rectangle() {
            PreviewFixture.show_frame("#ff0000", 320, 180);
            const frame = root.shown("preview_frame_image");
            verify(frame);
            compare(frame.painted_rect, Qt.rect(0, 0, 780, 438.75));
            compare(frame.y, 23.625);
            const image = grabImage(root.canvas);
            verify(Qt.colorEqual(image.pixel(390, 243), "#ff0000"));
            // The bands beside the frame show the panel's own colour.
            verify(Qt.colorEqual(image.pixel(390, 10), ThemeState.palette.surface_popup));
            // A frame whose aspect differs is letterboxed inside the rectangle.
            PreviewFixture.show_frame("#00ff00", 100, 100);
            compare(frame.painted_rect, Qt.rect((780 - 438.75) / 2, 0, 438.75, 438.75));
        }

        function test_gesture_layers_replace_the_frame_while_wanted_and_ready() {
            PreviewFixture.show_frame("#102030", 64, 36, "below");
            PreviewFixture.show_frame("#405060", 64, 36, "subject");
            TimelineState.selected_clip_id = "5";
            DropTargetState.gesture_images_ready = true;
            // Ready but not wanted: the composite stays.
            verify(root.shown("preview_frame_image"));
            verify(!root.shown("gesture_below_image"));
            root.canvas.gesture_images_wanted = true;
            verify(!root.shown("preview_frame_image"));
            verify(root.shown("gesture_below_image"));
            const subject = root.shown("gesture_subject_image");
            verify(subject);
            const p = root.canvas.subject_placement;
            compare(subject.x, p.x);
            compare(subject.width, p.width);
            compare(subject.transform[0].xScale, 0.5);
            verify(!root.shown("gesture_above_image"));
            DropTargetState.has_gesture_above_image = true;
            verify(root.shown("gesture_above_image"));
            // The worker reports the layers stale: the composite returns.
            DropTargetState.gesture_images_ready = false;
            verify(root.shown("preview_frame_image"));
            verify(!root.shown("gesture_below_image"));
        }

        function test_transform_frame_of_the_selected_clip() {
            const names = ["selection_outline", "corner_handle_0", "corner_handle_1", "corner_handle_2",
                           "corner_handle_3", "anchor_cross", "anchor_ring", "rotate_handle"];
            for (const n of names)
                verify(!root.shown(n), n);
            TimelineState.selected_clip_id = "5";
            for (const n of names)
                verify(root.shown(n), n);
            const corner = root.shown("corner_handle_2");
            compare(corner.x, root.corner_br.x - 5);
            compare(corner.y, root.corner_br.y - 5);
            compare(root.shown("anchor_ring").x, root.anchor.x - 4);
            compare(root.shown("rotate_handle").y, root.rotate_handle.y - 6);
            // The anchor marker takes the accent of the theme; the handles stay white.
            for (const index of [0, 1, 2]) {
                ThemeState.theme_index = index;
                verify(Qt.colorEqual(root.shown("anchor_ring").border.color, ThemeState.palette.accent));
                verify(Qt.colorEqual(root.shown("rotate_handle").border.color, "#ffffff"));
            }
            TimelineState.selected_clip_id = "";
            for (const n of names)
                verify(!root.shown(n), n);
        }

        function test_handle_hit_test_and_cursor() {
            TimelineState.selected_clip_id = "5";
            const c = root.canvas;
            compare(c.handle_at(root.corner_br.x + 10, root.corner_br.y), 3);
            compare(c.handle_at(root.corner_br.x + 10.01, root.corner_br.y), 0);
            compare(c.handle_at(root.rotate_handle.x, root.rotate_handle.y), 5);
            compare(c.handle_at(root.anchor.x, root.anchor.y), 6);
            const t = root.touch();
            const cases = [[root.corner_br, Qt.SizeFDiagCursor], [Qt.point(663, 133.3125), Qt.SizeBDiagCursor],
                           [root.rotate_handle, Qt.OpenHandCursor], [root.anchor, Qt.CrossCursor],
                           [Qt.point(20, 300), Qt.ArrowCursor]];
            for (const [at, cursor] of cases) {
                mouseMove(t, at.x, at.y);
                compare(t.cursorShape, cursor, at);
            }
        }

        function test_rotating_by_the_handle_sends_one_commit_with_the_gesture_values() {
            TimelineState.selected_clip_id = "5";
            const t = root.touch();
            const end = Qt.point(root.anchor.x + 100, root.anchor.y + 100);  // 45° below right: -45
            mousePress(t, root.rotate_handle.x, root.rotate_handle.y);
            compare(root.canvas.gesture_kind, 3);
            compare(root.calls("begin_transform_gesture").length, 1);
            compare(root.calls("begin_transform_gesture")[0].args, ["5", 0]);
            verify(!root.shown("rotation_badge"));
            mouseMove(t, root.anchor.x + 120, root.anchor.y + 60);
            mouseMove(t, end.x, end.y);
            verify(root.canvas.dragging);
            verify(DropTargetState.gesture_active);
            compare(DropTargetState.gesture_clip_id, "5");
            fuzzyCompare(DropTargetState.live_transform.rotation, -45, 1e-3);
            compare(root.calls("transform_override").length, 2);
            const badge = root.shown("rotation_badge");
            verify(badge);
            compare(root.find(badge, "badge_label").text, "-45\u00B0");
            fuzzyCompare(badge.x + badge.width / 2, root.canvas.selection_overlay.rotate_handle_x, 0.01);
            compare(badge.y, root.canvas.selection_overlay.rotate_handle_y + 12);
            mouseRelease(t, end.x, end.y);

            const commits = root.calls("set_transform");
            compare(commits.length, 1);
            const expected = TransformGeometry.drag_rotate(ProjectState.timeline, "5", 0, root.rotate_handle.x,
                                                           root.rotate_handle.y, end.x, end.y, 780, 486, 1, 0, 0, 3);
            compare(commits[0].args[0], "5");
            compare(commits[0].args[1], 0);
            const v = commits[0].args[2];
            compare(v.rotation, expected.rotation);
            compare(v.scale, 0.5);
            compare(v.position_x, expected.position_x);
            compare(v.opacity, 1);
            compare(root.calls("refresh_frame").length, 0);
            compare(root.calls("end_transform_gesture").length, 0);
            verify(DropTargetState.gesture_awaiting_publish);
            verify(DropTargetState.gesture_active);
            verify(!root.shown("rotation_badge"));
            compare(root.canvas.gesture_kind, 0);
        }

        function test_corner_scale_follows_the_distance_from_the_anchor() {
            TimelineState.selected_clip_id = "5";
            const t = root.touch();
            // Half as far again from the anchor along the diagonal: scale 0.5 × 1.5. The test's
            // pointer moves in whole pixels.
            const start = Qt.point(663, 353);
            const end = Qt.point(761, 408);
            mousePress(t, start.x, start.y);
            compare(root.canvas.gesture_kind, 2);
            mouseMove(t, end.x, end.y);
            mouseRelease(t, end.x, end.y);
            const commits = root.calls("set_transform");
            compare(commits.length, 1);
            const expected = TransformGeometry.drag_scale(ProjectState.timeline, "5", 0, start.x, start.y, end.x, end.y,
                                                          780, 486, 1, 0, 0);
            compare(commits[0].args[2].scale, expected.scale);
            fuzzyCompare(expected.scale, 0.75, 5e-3);
        }

        function test_a_press_without_a_move_opens_and_ends_a_gesture() {
            TimelineState.selected_clip_id = "5";
            const t = root.touch();
            mouseClick(t, root.rotate_handle.x, root.rotate_handle.y);
            compare(root.calls("begin_transform_gesture").length, 1);
            compare(root.calls("end_transform_gesture").length, 1);
            compare(root.calls("transform_override").length, 0);
            compare(root.calls("set_transform").length, 0);
            verify(!DropTargetState.gesture_active);
        }

        function test_a_drag_back_to_the_start_refreshes_instead_of_committing() {
            TimelineState.selected_clip_id = "5";
            const t = root.touch();
            mousePress(t, root.rotate_handle.x, root.rotate_handle.y);
            mouseMove(t, root.rotate_handle.x + 40, root.rotate_handle.y);
            mouseMove(t, root.rotate_handle.x, root.rotate_handle.y);
            mouseRelease(t, root.rotate_handle.x, root.rotate_handle.y);
            compare(root.calls("set_transform").length, 0);
            compare(root.calls("refresh_frame").length, 1);
            compare(root.calls("refresh_frame")[0].args, [0]);
            verify(!DropTargetState.gesture_active);
            verify(!DropTargetState.gesture_awaiting_publish);
            verify(!root.canvas.gesture_images_wanted);
        }

        function test_a_cancelled_drag_never_commits() {
            TimelineState.selected_clip_id = "5";
            const t = root.touch();
            mousePress(t, root.corner_br.x, root.corner_br.y);
            mouseMove(t, root.corner_br.x + 50, root.corner_br.y + 30);
            verify(root.canvas.drag_state.changed);
            // Losing the pointer grab cancels the press.
            t.visible = false;
            t.visible = true;
            compare(root.calls("set_transform").length, 0);
            compare(root.calls("refresh_frame").length, 1);
            verify(!root.canvas.gesture_images_wanted);
            compare(root.canvas.gesture_kind, 0);
        }

        function test_pan_with_the_right_button_or_alt() {
            DropTargetState.preview_zoom = 2;
            const t = root.touch();
            mousePress(t, 400, 240, Qt.RightButton);
            verify(root.canvas.panning);
            mouseMove(t, 450, 260, -1, Qt.RightButton);
            compare(DropTargetState.preview_pan_x, 50);
            compare(DropTargetState.preview_pan_y, 20);
            // Held within half the zoomed canvas's overhang: 390 across, 195.75 down.
            mouseMove(t, 1400, 900, -1, Qt.RightButton);
            compare(DropTargetState.preview_pan_x, 390);
            compare(DropTargetState.preview_pan_y, 195.75);
            mouseRelease(t, 1400, 900, Qt.RightButton);
            verify(!root.canvas.panning);
            compare(TestHarness.worker.count, 0);

            // Alt and the left button pan even on a handle; the left button's release only ends the pan.
            TimelineState.selected_clip_id = "5";
            const focus = AppShellState.focus_request;
            mousePress(t, root.rotate_handle.x, root.rotate_handle.y, Qt.LeftButton, Qt.AltModifier);
            verify(root.canvas.panning);
            compare(root.canvas.gesture_kind, 0);
            compare(AppShellState.focus_request, focus + 1);
            mouseRelease(t, root.rotate_handle.x, root.rotate_handle.y, Qt.LeftButton, Qt.AltModifier);
            verify(!root.canvas.panning);
            compare(TestHarness.worker.count, 0);
        }

        function test_wheel_zooms_with_control_and_scrolls_without() {
            const t = root.touch();
            const focus = AppShellState.focus_request;
            mouseWheel(t, 300, 200, 0, 100, Qt.NoButton, Qt.ControlModifier);
            fuzzyCompare(DropTargetState.preview_zoom, Math.pow(1.0015, 100), 1e-5);
            compare(AppShellState.focus_request, focus + 1);
            // About the pointer: the canvas point under it stays.
            const expected = TransformGeometry.zoom_about_point(1920, 1080, 780, 486, 1, 0, 0, 300, 200, Math.pow(1.0015, 100));
            fuzzyCompare(DropTargetState.preview_pan_x, expected.pan_x, 1e-4);
            mouseWheel(t, 300, 200, 0, -100, Qt.NoButton, Qt.ControlModifier);
            fuzzyCompare(DropTargetState.preview_zoom, 1, 1e-5);
            // Without a modifier at zoom 1 there is nothing to scroll into.
            DropTargetState.preview_zoom = 1;
            DropTargetState.preview_pan_x = 0;
            DropTargetState.preview_pan_y = 0;
            mouseWheel(t, 300, 200, 0, -120);
            compare(DropTargetState.preview_pan_y, 0);
            DropTargetState.preview_zoom = 2;
            mouseWheel(t, 300, 200, 0, -120);
            compare(DropTargetState.preview_pan_y, -120);
        }

        function test_resizing_clamps_the_view_and_reports_the_area() {
            DropTargetState.preview_zoom = 2;
            DropTargetState.preview_pan_x = 390;
            root.panel.width = 700;
            compare(root.canvas.width, 680);
            // The limit across is now (1560 × 680 ÷ 780 − 680) ÷ 2.
            fuzzyCompare(DropTargetState.preview_pan_x, (1920 * 680 / 1920 * 2 - 680) / 2, 1e-3);
            const sizes = TestHarness.worker.calls_of("DropTargetState", "preview_viewport_resized");
            verify(sizes.length >= 1);
            compare(sizes[sizes.length - 1].args, [680, 486]);
        }

        function test_zoom_pill_shows_and_resets_the_zoom() {
            const pill = root.find(root.panel, "zoom_pill");
            const label = root.find(pill, "zoom_label");
            const cases = [[1, "100%", false], [1.0005, "100%", false], [1.002, "100%", true],
                           [0.125, "13%", true], [8, "800%", true]];
            for (const [zoom, text, filled] of cases) {
                DropTargetState.preview_zoom = zoom;
                compare(label.text, text, zoom);
                verify(Qt.colorEqual(pill.color, filled ? "#2a2a2a" : "transparent"), zoom);
            }
            DropTargetState.preview_pan_x = 40;
            DropTargetState.preview_pan_y = -8;
            mouseClick(root.find(pill, "zoom_touch"));
            compare(DropTargetState.preview_zoom, 1);
            compare(DropTargetState.preview_pan_x, 0);
            compare(DropTargetState.preview_pan_y, 0);
        }

        function test_timecodes_of_the_playhead_and_the_sequence() {
            const current = root.find(root.panel, "timecode_current");
            const duration = root.find(root.panel, "timecode_duration");
            const cases = [
                [30, 1, false, 0, "00:00:00:00"],
                [30, 1, false, 1799, "00:00:59:29"],
                [30, 1, false, 1800, "00:01:00:00"],
                [30000, 1001, true, 1799, "00:00:59;29"],
                [30000, 1001, true, 1800, "00:01:00;02"],  // frames 00 and 01 of the minute are skipped
                [30000, 1001, false, 29, "00:00:00:29"],   // 30 frames a second, rounded up
            ];
            for (const [num, den, drop, tick, text] of cases) {
                PreviewFixture.load({ rate_num: num, rate_den: den, drop_frame: drop, tracks: [
                    { id: "2", clips: [ { id: "5", media_id: "1", duration: 1800 } ] } ] });
                TimelineState.playhead = tick;
                compare(current.text, text, tick + " at " + num + "/" + den);
            }
            // The sequence's length: its last clip ends at 1800, 00:01:00;02 in drop-frame form.
            PreviewFixture.load({ rate_num: 30000, rate_den: 1001, drop_frame: true, tracks: [
                { id: "2", clips: [ { id: "5", media_id: "1", start: 600, duration: 1200 } ] } ] });
            compare(duration.text, "00:01:00;02");
            PreviewFixture.load({ rate_num: 25, rate_den: 1, tracks: [] });
            compare(duration.text, "00:00:00:00");
        }

        function test_play_icon_follows_playback() {
            const icon = root.find(root.panel, "play_icon");
            compare(icon.glyph, "play");
            TimelineState.playing = true;  // whoever starts it: a key, the agent
            compare(icon.glyph, "pause");
            compare(icon.Accessible.name, "Pause");
        }

        function test_dragging_a_clip_selects_it_and_commits_one_move() {
            const t = root.touch();
            // Press inside clip "5" (nothing selected), drag it left by 100 px and a little down.
            const start = Qt.point(400, 200);
            const end = Qt.point(300, 203);
            mousePress(t, start.x, start.y);
            compare(TimelineState.selected_clip_id, "5");
            compare(TimelineState.selected_track_id, "2");
            compare(TimelineState.selected_ids, ["5"]);
            compare(root.canvas.gesture_kind, 1);
            compare(root.calls("begin_transform_gesture")[0].args, ["5", 0]);
            mouseMove(t, 350, 201);
            mouseMove(t, end.x, end.y);
            // The anchor's y is within 6 px of the canvas's centre line: the horizontal guide shows.
            verify(root.shown("snap_guide_horizontal"));
            verify(!root.shown("snap_guide_vertical"));
            compare(root.shown("snap_guide_horizontal").y, root.canvas.drag_state.guide_y - 0.5);
            compare(root.shown("snap_guide_horizontal").width, 780);
            // The frame follows the live transform.
            fuzzyCompare(root.shown("anchor_ring").x, root.anchor.x - 100 - 4, 1e-3);
            mouseRelease(t, end.x, end.y);
            verify(!root.shown("snap_guide_horizontal"));

            const overrides = root.calls("transform_override");
            compare(overrides.length, 2);
            const commits = root.calls("set_transform");
            compare(commits.length, 1);
            const expected = TransformGeometry.drag_move(ProjectState.timeline, "5", 0, start.x, start.y, end.x, end.y,
                                                         780, 486, 1, 0, 0, 6);
            compare(commits[0].args[0], "5");
            compare(commits[0].args[1], 0);
            const v = commits[0].args[2];
            compare(v.position_x, expected.position_x);
            compare(v.position_y, 0);          // snapped onto the centre line
            fuzzyCompare(v.position_x, 0.1 - 100 / 780, 1e-6);
            compare(v.scale, 0.5);
            compare(v.rotation, 0);
            compare(v.anchor_x, 0.5);
            compare(v.opacity, 1);
            // One commit, no refresh and no end: one undo step.
            compare(root.calls("refresh_frame").length, 0);
            compare(root.calls("end_transform_gesture").length, 0);
        }

        function test_a_press_inside_the_selected_clip_under_another_moves_the_selected_one() {
            // A second clip "9" on a lane above covers clip "5"'s right half.
            PreviewFixture.load({ canvas_width: 1920, canvas_height: 1080, rate_num: 30, rate_den: 1, tracks: [
                { id: "3", locked: true, clips: [ { id: "9", media_id: "1", duration: 90, intrinsic_width: 1920,
                                                    intrinsic_height: 1080, position_x: 0.3, scale: 0.5 } ] },
                { id: "2", clips: [ { id: "5", media_id: "1", duration: 90, intrinsic_width: 1920,
                                      intrinsic_height: 1080, position_x: 0.1, scale: 0.5 } ] } ] });
            TimelineState.selected_clip_id = "5";
            // "9" lies on a locked lane: it is never hit, and the press inside "5" moves "5".
            mousePress(root.touch(), 600, 200);
            compare(root.canvas.gesture_kind, 1);
            compare(root.canvas.gesture_clip_id, "5");
            mouseRelease(root.touch(), 600, 200);
            compare(root.calls("end_transform_gesture").length, 1);
        }

        function test_fullscreen_button_sets_the_flag() {
            verify(!AppShellState.preview_maximized);
            mouseClick(root.find(root.panel, "fullscreen_touch"));
            verify(AppShellState.preview_maximized);
        }
    }
}
