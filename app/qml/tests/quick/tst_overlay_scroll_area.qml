import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 400
    height: 400

    Component {
        id: area_component

        OverlayScrollArea {
            width: 300
            height: 200
            content_width: 300
            content_height: 1000

            Rectangle { width: 300; height: 1000; color: "#202020" }
        }
    }

    property var area: null

    TestCase {
        name: "OverlayScrollArea"
        when: windowShown

        // The fades, the bars' sizes and the hide timer all run on the animation clock, which a
        // loaded machine slows down: waits for them are generous, and a time is checked only
        // from below (a timer never fires early).
        readonly property int settle_ms: 10000

        function init() {
            TestHarness.reset_globals();
            mouseMove(root, 390, 390);
            root.area = createTemporaryObject(area_component, root);
            verify(root.area);
        }

        function test_a_new_area_whose_content_overflows_starts_with_hidden_bars() {
            compare(area.scrolling, false);
            compare(area.bar_opacity, 0);
            compare(area.bars_shown, false);
            compare(area.hide_timer.running, false);
        }

        function test_bars_hide_1100_ms_after_the_last_scroll_and_fade_over_200_ms() {
            area.scroll_y = -100;
            verify(area.scrolling);
            verify(area.bars_shown);
            tryCompare(area, "bar_opacity", 1, settle_ms);
            // Scrolling again moves the deadline: the bars stay for 1100 ms after the last scroll.
            // (Should the wait outlast the first deadline on a loaded machine, the bars hide and
            // come back with this scroll, and the bound below still holds.)
            wait(600);
            area.scroll_y = -150;
            const last = Date.now();
            verify(area.scrolling);
            tryCompare(area, "scrolling", false, settle_ms);
            // 100 ms of slack for the animation clock's frame steps.
            const hidden_after = Date.now() - last;
            verify(hidden_after >= 1000, "hid " + hidden_after + " ms after the last scroll");
            // Then the 200 ms fade; the bars stop being drawn at 0.001.
            tryCompare(area, "bars_shown", false, settle_ms);
            compare(area.vertical_held, false);
            compare(area.horizontal_held, false);
        }

        function test_a_bar_in_use_is_held_at_full_size_while_visible() {
            area.scroll_y = -10;
            tryCompare(area, "bar_opacity", 1, settle_ms);
            verify(area.vertical_active);
            verify(area.vertical_held);
            tryCompare(area.vertical_bar, "width", ThemeState.palette.scrollbar_thickness, settle_ms);
            // The content fits horizontally: that bar takes no room.
            verify(!area.horizontal_active);
            compare(area.horizontal_bar.height, 0);
            // Shrinking the content below the view keeps the vertical bar held until the fade ends.
            area.content_height = 100;
            verify(!area.vertical_in_use);
            verify(area.vertical_active);
            tryCompare(area, "bars_shown", false, settle_ms);
            verify(!area.vertical_active);
        }

        function test_content_exactly_as_large_as_the_view_shows_no_bars() {
            area.content_height = 200;
            compare(area.scrolling, false);
            area.content_height = 150;  // shrinking below the view neither
            compare(area.scrolling, false);
            area.content_height = 201;  // growing past it does
            verify(area.scrolling);
        }

        function test_the_pointer_on_a_bar_keeps_the_bars_opaque() {
            area.scroll_y = -10;
            tryCompare(area, "bar_opacity", 1, settle_ms);
            const bar = area.vertical_bar;
            mouseMove(bar, bar.width / 2, 150);
            verify(area.pointer_on_bars);
            tryCompare(area, "scrolling", false, settle_ms);
            // The hide timer has fired, yet no fade starts while the pointer is on a bar.
            wait(300);
            compare(area.bar_opacity, 1);
            mouseMove(root, 390, 390);
            tryCompare(area, "bars_shown", false, settle_ms);
        }

        function test_the_bar_and_the_viewport_scroll_together() {
            area.vertical_bar.value = -400;
            compare(area.scroll_y, -400);
            compare(area.viewport.contentY, 400);
            area.viewport.contentY = 100;
            compare(area.scroll_y, -100);
            compare(area.vertical_bar.value, -100);
        }
    }
}
