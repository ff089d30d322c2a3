import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

// The editor body in a 1600 × 900 window: the worked example, hidden panels, and the resize
// handles under drags.
Item {
    id: root
    width: 1600
    height: 900

    QtObject {
        id: sizes
        property real library_width: 350
        property real inspector_width: 350
        property real assistant_width: 350
        property real timeline_height: 400
    }

    Loader {
        id: host
        anchors.fill: parent
        active: false
        sourceComponent: EditorBody { panel_sizes: sizes }
    }

    TestCase {
        name: "EditorBody"
        when: windowShown

        function find(name) {
            const found = findChild(host.item, name);
            verify(found !== null, name);
            return found;
        }
        // x, y, width, height in window coordinates.
        function rect(name) {
            const item = find(name);
            const p = item.mapToItem(root, 0, 0);
            return [p.x, p.y, item.width, item.height];
        }
        function compare_rect(name, expected) {
            settle();
            const got = rect(name);
            for (let i = 0; i < 4; ++i)
                fuzzyCompare(got[i], expected[i], 0.001, name + " " + ["x", "y", "width", "height"][i] + ": " + got);
        }
        // The layouts place their cells on the next polish.
        function settle() {
            for (const name of ["column_layout", "row_layout"]) {
                const layout = find(name);
                tryVerify(() => !isPolishScheduled(layout), 1000, name);
            }
        }
        function slot_child(name) {
            return find(name).child;
        }
        // A left-button drag that starts in the middle of `item`, in window coordinates (the
        // handle moves under the pointer).
        function drag(item, dx, dy) {
            const p = item.mapToItem(root, item.width / 2, item.height / 2);
            mousePress(root, p.x, p.y);
            mouseMove(root, p.x + dx / 2, p.y + dy / 2);
            mouseMove(root, p.x + dx, p.y + dy);
            mouseRelease(root, p.x + dx, p.y + dy);
        }

        function init() {
            TestHarness.reset_globals();
            sizes.library_width = 350;
            sizes.inspector_width = 350;
            sizes.assistant_width = 350;
            sizes.timeline_height = 400;
            AppShellState.launch_visible = false;
            host.active = true;
            settle();
        }
        function cleanup() {
            host.active = false;
        }

        function test_worked_example() {
            compare_rect("top_bar", [0, 0, 1600, 40]);
            compare_rect("body_column", [0, 40, 1600, 860]);
            compare_rect("main_row", [8, 40, 1584, 447]);
            compare_rect("library_slot", [8, 40, 350, 447]);
            compare_rect("library_handle_slot", [358, 40, 5, 447]);
            compare_rect("preview_host", [363, 40, 519, 447]);
            compare_rect("inspector_handle_slot", [882, 40, 5, 447]);
            compare_rect("inspector_slot", [887, 40, 350, 447]);
            compare_rect("assistant_handle_slot", [1237, 40, 5, 447]);
            compare_rect("assistant_slot", [1242, 40, 350, 447]);
            compare_rect("timeline_handle_slot", [8, 487, 1584, 5]);
            compare_rect("timeline_slot", [8, 492, 1584, 400]);
            // 8 px free under the timeline.
            const t = rect("timeline_slot");
            compare(root.height - (t[1] + t[3]), 8);
            // The hosted children fill their slots.
            compare_rect("library_handle", [358, 40, 5, 447]);
            compare_rect("timeline_handle", [8, 487, 1584, 5]);
            compare_rect("timeline_panel", [8, 492, 1584, 400]);
        }

        function test_hidden_panels_leave_no_gap() {
            AppShellState.library_visible = false;
            settle();
            compare(slot_child("library_slot"), null);
            compare(slot_child("library_handle_slot"), null);
            compare_rect("preview_host", [8, 40, 519 + 355, 447]);

            AppShellState.timeline_visible = false;
            settle();
            compare(slot_child("timeline_slot"), null);
            compare(slot_child("timeline_handle_slot"), null);
            compare_rect("main_row", [8, 40, 1584, 447 + 405]);

            AppShellState.inspector_visible = false;
            AppShellState.assistant_visible = false;
            settle();
            // The preview alone: the window less 16 wide, down to 8 px above the bottom.
            compare_rect("preview_host", [8, 40, 1584, 852]);
        }

        function test_showing_again_builds_fresh_panels_at_the_last_size() {
            const first = slot_child("assistant_slot");
            verify(first !== null);
            sizes.assistant_width = 420;
            AppShellState.assistant_visible = false;
            // A width changed while hidden moves nothing.
            sizes.assistant_width = 500;
            settle();
            compare_rect("preview_host", [363, 40, 519 + 355, 447]);
            AppShellState.assistant_visible = true;
            settle();
            const second = slot_child("assistant_slot");
            verify(second !== null && second !== first);
            compare_rect("assistant_slot", [1592 - 500, 40, 500, 447]);
            // Setting a flag to the value it has creates nothing.
            AppShellState.assistant_visible = true;
            compare(slot_child("assistant_slot"), second);
        }

        function test_resizing_the_window_moves_only_the_preview_and_row_height() {
            root.width = 1400;
            root.height = 800;
            settle();
            compare_rect("library_slot", [8, 40, 350, 347]);
            compare_rect("preview_host", [363, 40, 319, 347]);
            compare_rect("assistant_slot", [1042, 40, 350, 347]);
            compare_rect("timeline_slot", [8, 392, 1384, 400]);
            root.width = 1600;
            root.height = 900;
        }

        function test_library_handle_limits() {
            const handle = find("library_handle");
            drag(handle, 100, 0);
            compare(sizes.library_width, 450);
            compare_rect("preview_host", [463, 40, 419, 447]);
            drag(find("library_handle"), -50, 0);
            compare(sizes.library_width, 400);
            drag(find("library_handle"), -300, 0);
            compare(sizes.library_width, 350);
            drag(find("library_handle"), 700, 0);
            compare(sizes.library_width, 800);
        }

        function test_side_handles_grow_their_panel_to_the_left() {
            drag(find("inspector_handle"), -100, 0);
            compare(sizes.inspector_width, 450);
            compare(sizes.assistant_width, 350);
            drag(find("inspector_handle"), 300, 0);
            compare(sizes.inspector_width, 350);
            drag(find("assistant_handle"), -600, 0);
            compare(sizes.assistant_width, 800);
            compare(sizes.inspector_width, 350);
            drag(find("assistant_handle"), 900, 0);
            compare(sizes.assistant_width, 350);
        }

        function test_timeline_handle_limits() {
            drag(find("timeline_handle"), 0, -100);
            compare(sizes.timeline_height, 500);
            compare_rect("timeline_slot", [8, 392, 1584, 500]);
            drag(find("timeline_handle"), 0, -400);
            compare(sizes.timeline_height, 800);
            drag(find("timeline_handle"), 0, 700);
            compare(sizes.timeline_height, 280);
        }

        function test_a_size_set_elsewhere_is_not_clamped_until_the_next_drag() {
            sizes.library_width = 900;
            settle();
            compare_rect("library_slot", [8, 40, 900, 447]);
            drag(find("library_handle"), -10, 0);
            compare(sizes.library_width, 800);
        }

        function test_handle_lights_up_under_the_pointer() {
            const handle = find("assistant_handle");
            verify(Qt.colorEqual(handle.color, ThemeState.palette.splitter));
            mouseMove(handle, 2, 100);
            tryVerify(() => Qt.colorEqual(handle.color, ThemeState.palette.splitter_hover));
            mouseMove(root, 700, 200);
            tryVerify(() => Qt.colorEqual(handle.color, ThemeState.palette.splitter));
        }
    }
}
