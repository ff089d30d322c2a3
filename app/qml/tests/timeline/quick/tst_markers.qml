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

    // 30 fps, clips up to tick 150; a named pink marker at 96, an unnamed one at 200 (past the end).
    readonly property var project: ({
        rate_num: 30, rate_den: 1,
        tracks: [{ id: "3", kind: 0, color: "#4a6fa5", main: true, clips: [
            { id: "v1", start_tick: 0, duration_ticks: 90 }, { id: "v2", start_tick: 90, duration_ticks: 60 } ] }],
        markers: [
            { id: "11", tick: 96, name: "Drop", color_name: "pink", color: "#f56fc0" },
            { id: "12", tick: 200, name: "", color_name: "teal", color: "#00e5c7" } ]
    })

    function marker_row(marker_id) {
        const ruler = body.ruler;
        for (let i = 0; i < ruler.children.length; ++i) {
            const c = ruler.children[i];
            if (c.marker_id === marker_id)
                return c;
        }
        return null;
    }

    function ghost() {
        const ruler = body.ruler;
        for (let i = 0; i < ruler.children.length; ++i) {
            if (ruler.children[i].objectName === "marker_ghost")
                return ruler.children[i].item;
        }
        return null;
    }

    function set_marker_calls() {
        return TestHarness.worker.calls_of("TimelineState", "set_marker").map(c => c.args);
    }

    TestCase {
        name: "Markers"
        when: windowShown

        function open_popup(marker_id) {
            mouseDoubleClickSequence(marker_row(marker_id).hit_area, 8, 15);
            const popup = body.ruler.marker_popup;
            verify(popup !== null);
            tryCompare(popup, "opened", true);
            tryVerify(() => popup.name_field.has_focus);
            return popup;
        }

        function init() {
            TestHarness.reset_globals();
            TimelineFixture.load(root.project);
            root.body = createTemporaryObject(body_component, root);
            mouseMove(root, 5, 5);
            TestHarness.worker.clear();
        }

        function test_a_marker_stands_at_its_tick_in_its_colour_with_its_name() {
            TimelineState.zoom = 2;
            TimelineViewport.scroll_x = -50;
            const row = marker_row("11");
            compare(row.x, 142);
            compare(row.hit_area.x, -8);
            compare(row.hit_area.width, 16);
            compare(row.hit_area.height, 30);
            const image = grabImage(body);  // the ruler starts at (160, 40) in the body
            verify(Qt.colorEqual(image.pixel(160 + 142, 40 + 7), "#f56fc0"));  // the tab, 139 to 145
            verify(!Qt.colorEqual(image.pixel(160 + 137, 40 + 7), "#f56fc0"));
            // The name starts 5 px right of the tick in the marker's colour; a marker without a
            // name shows none.
            const label = row.children[1].item;
            compare(label.text, "Drop");
            compare(label.mapToItem(row, 0, 0).x, 5);
            verify(Qt.colorEqual(label.color, "#f56fc0"));
            compare(marker_row("12").children[1].item, null);
            // Zoom and scroll move the markers.
            TimelineState.zoom = 3;
            TimelineViewport.scroll_x = 0;
            compare(row.x, 288);
        }

        function test_a_click_seeks_to_the_marker_never_past_the_end() {
            const requests = AppShellState.focus_request;
            mouseClick(marker_row("11").hit_area, 8, 15);
            compare(TimelineState.playhead, 96);
            compare(AppShellState.focus_request, requests + 1);
            // However far the pointer moves vertically it is still a click.
            mousePress(marker_row("12").hit_area, 8, 5);
            mouseMove(marker_row("12").hit_area, 10, 200, -1, Qt.LeftButton);
            mouseRelease(marker_row("12").hit_area, 10, 200);
            compare(TimelineState.playhead, 150);  // the marker lies past the sequence end
        }

        function test_a_right_press_removes_the_marker_at_once() {
            mousePress(marker_row("11").hit_area, 8, 15, Qt.RightButton);
            compare(TestHarness.worker.calls_of("TimelineState", "remove_marker").map(c => c.args), [["11"]]);
            mouseRelease(marker_row("11").hit_area, 8, 15, Qt.RightButton);
            compare(TimelineState.playhead, 0);  // the right button seeks nothing
            compare(body.ruler.marker_drag_id, "");
        }

        function test_dragging_a_marker_shows_its_ghost_and_moves_it_snapped() {
            const row = marker_row("11");  // at x 288
            mousePress(row.hit_area, 8, 15);
            compare(body.ruler.marker_drag_id, "11");
            verify(!body.ruler.marker_drag_active);
            mouseMove(row.hit_area, 11, 15, -1, Qt.LeftButton);  // 3 px: not yet a drag
            verify(!body.ruler.marker_drag_active);
            compare(ghost(), null);
            // 4 px: the drag starts, the marker hides and the ghost shows at the drop tick, here
            // still its own (markers are snap points, 97 lies within 3 ticks of 96).
            mouseMove(row.hit_area, 12, 15, -1, Qt.LeftButton);
            verify(body.ruler.marker_drag_active);
            verify(!row.shown);
            compare(body.ruler.marker_drag_tick, 96);
            compare(ghost().x, 288);
            mouseMove(row.hit_area, 38, 15, -1, Qt.LeftButton);  // ruler x 318: tick 106
            compare(body.ruler.marker_drag_tick, 106);
            compare(ghost().x, 318);
            // Near v1's end at 90 (within 10 px) the drop tick snaps to it.
            mouseMove(row.hit_area, 8 - 15, 15, -1, Qt.LeftButton);
            compare(body.ruler.marker_drag_tick, 90);
            mouseRelease(row.hit_area, 8 - 15, 15);
            compare(set_marker_calls(), [["11", "Drop", 90, "pink"]]);
            verify(!body.ruler.marker_drag_active);
            compare(body.ruler.marker_drag_id, "");
            verify(row.shown);
            compare(ghost(), null);
            compare(TimelineState.playhead, 0);  // a drag is no click
            // Dragged left past tick 0 the drop tick holds at 0.
            mousePress(row.hit_area, 8, 15);
            mouseMove(row.hit_area, 8 - 600, 15, -1, Qt.LeftButton);
            compare(body.ruler.marker_drag_tick, 0);
            mouseRelease(row.hit_area, 8 - 600, 15);
            compare(set_marker_calls()[1], ["11", "Drop", 0, "pink"]);
        }

        function test_a_double_click_opens_the_popup_on_the_marker() {
            const popup = open_popup("11");
            compare(body.ruler.edit_marker_id, "11");
            compare(body.ruler.edit_marker_tick, 96);
            compare(body.ruler.edit_marker_name, "Drop");
            compare(body.ruler.edit_marker_color, "pink");
            compare(popup.name_field.text, "Drop");
            compare(popup.name_field.input.selectedText, "Drop");
            compare(popup.name_field.input.Accessible.name, "Marker name");
            // The fourth swatch (pink) carries the ring, no other.
            const swatches = popup.swatches.children;
            for (let k = 0; k < 8; ++k)
                compare(swatches[k].border.width, k === 3 ? 2 : 0, "swatch " + k);
            compare(swatches[5].x, 110);
            compare(popup.width, 220);
            // At the playhead, 4 px below the ruler.
            compare(popup.x, body.ruler.playhead_x);
            compare(popup.y, 34);
            // A double-click is also two clicks: the playhead went to the marker.
            compare(TimelineState.playhead, 96);
        }

        function test_a_swatch_and_apply_store_the_colour_with_the_name_and_tick() {
            const popup = open_popup("11");
            const requests = AppShellState.focus_request;
            mouseClick(popup.swatches.children[5], 9, 9);  // orange
            compare(body.ruler.edit_marker_color, "orange");
            compare(popup.swatches.children[5].border.width, 2);
            compare(popup.swatches.children[3].border.width, 0);
            compare(set_marker_calls(), []);  // nothing stored yet
            mouseClick(popup.apply_area, 100, 14);
            compare(set_marker_calls(), [["11", "Drop", 96, "orange"]]);
            tryCompare(body.ruler, "marker_popup", null);
            compare(AppShellState.focus_request, requests + 1);
        }

        function test_enter_stores_a_typed_name_and_escape_nothing() {
            let popup = open_popup("11");
            keyClick(Qt.Key_B);
            keyClick(Qt.Key_E);
            compare(body.ruler.edit_marker_name, "be");
            keyClick(Qt.Key_Return);
            compare(set_marker_calls(), [["11", "be", 96, "pink"]]);
            tryCompare(body.ruler, "marker_popup", null);
            // Escape closes without storing.
            popup = open_popup("11");
            keyClick(Qt.Key_X);
            keyClick(Qt.Key_Escape);
            tryCompare(body.ruler, "marker_popup", null);
            compare(set_marker_calls().length, 1);
            // A click outside closes it without storing either.
            popup = open_popup("11");
            mouseClick(popup.swatches.children[0], 9, 9);
            mouseClick(root, 600, 300);
            tryCompare(body.ruler, "marker_popup", null);
            compare(set_marker_calls().length, 1);
        }

        function test_a_name_is_cleaned_and_an_empty_one_keeps_the_stored_name() {
            let popup = open_popup("11");
            body.ruler.edit_marker_name = "  Be\u202Eat\u0007 ";
            mouseClick(popup.apply_area, 100, 14);
            compare(set_marker_calls(), [["11", "Beat", 96, "pink"]]);
            tryCompare(body.ruler, "marker_popup", null);
            // Cleared (or only spaces): the marker keeps its name, the new colour still applies.
            popup = open_popup("11");
            keyClick(Qt.Key_Delete);
            keyClick(Qt.Key_Space);
            mouseClick(popup.swatches.children[6], 9, 9);
            mouseClick(popup.apply_area, 100, 14);
            compare(set_marker_calls()[1], ["11", "Drop", 96, "yellow"]);
        }

        function test_opening_a_second_marker_closes_the_first_popup() {
            const first = open_popup("11");
            mouseClick(root, 600, 300);  // closes it
            tryCompare(body.ruler, "marker_popup", null);
            open_popup("11");
            // Opening B straight from A's popup: only B's stays, with B's values.
            body.ruler.open_marker_popup("12", 200, "", "teal");
            const second = body.ruler.marker_popup;
            tryCompare(second, "opened", true);
            compare(body.ruler.edit_marker_id, "12");
            compare(body.ruler.edit_marker_color, "teal");
            compare(set_marker_calls(), []);
        }

        function test_the_popup_follows_the_theme() {
            const popup = open_popup("11");
            for (const theme of [0, 1, 2]) {
                ThemeState.theme_index = theme;
                verify(Qt.colorEqual(popup.contentItem.color, ThemeState.palette.surface_popup), "theme " + theme);
                verify(Qt.colorEqual(popup.apply_area.parent.color, ThemeState.palette.accent), "theme " + theme);
                verify(Qt.colorEqual(popup.swatches.children[0].color, "#3DB8A8"));
            }
        }
    }
}
