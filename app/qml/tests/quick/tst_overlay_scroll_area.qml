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
            const started = Date.now();
            area.scroll_y = -100;
            verify(area.scrolling);
            verify(area.bars_shown);
            tryCompare(area, "bar_opacity", 1, 1000);
            // Scrolling again moves the deadline.
            wait(600);
            area.scroll_y = -150;
            const last = Date.now();
            tryCompare(area, "scrolling", false, 3000);
            const hidden_after = Date.now() - last;
            verify(hidden_after >= 1090, "hid " + hidden_after + " ms after the last scroll");
            verify(hidden_after < 1600, "hid " + hidden_after + " ms after the last scroll");
            verify(Date.now() - started >= 1690);
            // Then the 200 ms fade; the bars stop being drawn at 0.001.
            tryCompare(area, "bars_shown", false, 1000);
            compare(area.vertical_held, false);
            compare(area.horizontal_held, false);
        }

        function test_a_bar_in_use_is_held_at_full_size_while_visible() {
            area.scroll_y = -10;
            tryCompare(area, "bar_opacity", 1, 1000);
            verify(area.vertical_active);
            verify(area.vertical_held);
            tryCompare(area.vertical_bar, "width", ThemeState.palette.scrollbar_thickness, 1000);
            // The content fits horizontally: that bar takes no room.
            verify(!area.horizontal_active);
            compare(area.horizontal_bar.height, 0);
            // Shrinking the content below the view keeps the vertical bar held until the fade ends.
            area.content_height = 100;
            verify(!area.vertical_in_use);
            verify(area.vertical_active);
            tryCompare(area, "bars_shown", false, 3000);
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
            tryCompare(area, "bar_opacity", 1, 1000);
            const bar = area.vertical_bar;
            mouseMove(bar, bar.width / 2, 150);
            verify(area.pointer_on_bars);
            tryCompare(area, "scrolling", false, 3000);
            wait(300);
            compare(area.bar_opacity, 1);
            mouseMove(root, 390, 390);
            tryCompare(area, "bars_shown", false, 1000);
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
