import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 300
    height: 300

    ThemedScrollBar {
        id: bar
        x: 50
        y: 20
        width: 10
        height: 200
        page_length: 200
    }

    ThemedScrollBar {
        id: wide
        horizontal: true
        x: 20
        y: 260
        width: 200
        height: 10
        page_length: 200
        content_length: 400
    }

    TestCase {
        name: "ThemedScrollBar"
        when: windowShown

        // The thumb's inset and colour animate over 120 ms; on a loaded machine that takes far
        // longer, so every wait for them is generous.
        readonly property int settle_ms: 10000

        // Both bars at rest: neither hovered nor pressed, each thumb at its resting inset and
        // colour. A press where the pointer never moved (as in these tests) leaves the bar's
        // pointer area hovered without the window knowing, and moving away would not end that
        // hover: the pointer passes over each bar before it leaves.
        function init() {
            TestHarness.reset_globals();
            bar.value = 0;
            wide.value = 0;
            mouseMove(bar, 5, 5);
            mouseMove(wide, 5, 5);
            mouseMove(root, 280, 290);  // away from both bars
            for (const b of [bar, wide]) {
                verify(!b.hovered && !b.pressed, "a bar still holds the pointer");
                tryCompare(b, "inset", 2, settle_ms);
                tryVerify(() => Qt.colorEqual(b.thumb.color, ThemeState.palette.scrollbar_thumb), settle_ms);
            }
        }

        // Thumb length and position for content no longer than the page, twice the page and far
        // longer than the page (where the minimum thumb length holds).
        function test_thumb_follows_the_formulas_data() {
            return [
                { tag: "fits", content: 150, value: 0, range: 0, length: 200, travel: 0, pos: 0 },
                { tag: "twice the page", content: 400, value: -100, range: 200, length: 100, travel: 100, pos: 50 },
                { tag: "far longer", content: 20000, value: -9900, range: 19800, length: 24, travel: 176, pos: 88 },
            ];
        }

        function test_thumb_follows_the_formulas(data) {
            bar.content_length = data.content;
            bar.value = data.value;
            compare(bar.range, data.range);
            compare(bar.thumb_length, data.length);
            compare(bar.travel, data.travel);
            fuzzyCompare(bar.thumb_pos, data.pos, 1e-9);
            compare(bar.thumb.y, bar.thumb_pos);
            compare(bar.thumb.height, data.length);
            compare(bar.thumb.x, 2);
            compare(bar.thumb.width, 6);  // 2 px inside each edge at rest
        }

        function test_an_empty_pane_divides_by_one() {
            bar.content_length = 0;
            compare(bar.thumb_length, 200);  // min(200 × 200 / 1, 200)
            bar.content_length = 200.5;       // 0 < range < 1: the divisor is 1
            bar.value = -0.5;
            fuzzyCompare(bar.thumb_pos, bar.travel * 0.5, 1e-9);
        }

        function test_a_press_beside_the_thumb_centres_it_and_a_drag_continues_from_there() {
            bar.content_length = 400;
            mousePress(bar, 5, 120);
            compare(bar.value, -140);             // thumb 70..170, centred on 120
            compare(bar.thumb_pos + bar.thumb_length / 2, 120);
            mouseMove(bar, 5, 130);
            compare(bar.value, -160);
            mouseMove(bar, 5, 400);               // past the end: held at -range
            compare(bar.value, -200);
            mouseRelease(bar, 5, 400);
        }

        function test_a_press_near_the_ends_clamps() {
            bar.content_length = 400;
            mousePress(bar, 5, 195);
            compare(bar.value, -200);
            mouseRelease(bar, 5, 195);
            bar.value = -200;
            mousePress(bar, 5, 2);
            compare(bar.value, 0);
            mouseRelease(bar, 5, 2);
        }

        function test_a_press_on_the_thumb_does_not_jump() {
            bar.content_length = 400;
            bar.value = -100;                     // thumb 50..150, both ends inclusive
            mousePress(bar, 5, 50);
            compare(bar.value, -100);
            mouseMove(bar, 5, 40);
            compare(bar.value, -80);
            mouseRelease(bar, 5, 40);
            mousePress(bar, 5, 140);              // the thumb's last pixel: 40..140 now
            compare(bar.value, -80);
            mouseRelease(bar, 5, 140);
        }

        function test_content_that_fits_ignores_presses_and_drags() {
            bar.content_length = 150;
            mousePress(bar, 5, 150);
            mouseMove(bar, 5, 10);
            mouseRelease(bar, 5, 10);
            compare(bar.value, 0);
        }

        function test_a_horizontal_bar_uses_x() {
            mousePress(wide, 180, 5);
            compare(wide.value, -200);            // -(180 - 50) × 200 / 100 = -260, clamped
            compare(wide.thumb.x, wide.thumb_pos);
            compare(wide.thumb.y, wide.inset);
            mouseRelease(wide, 180, 5);
        }

        function test_hover_thickens_the_thumb_and_colours_follow_the_pointer() {
            bar.content_length = 400;
            compare(bar.thumb.color, ThemeState.palette.scrollbar_thumb);
            mouseMove(bar, 5, 190);               // over the track, below the thumb
            tryCompare(bar, "inset", 1, settle_ms);
            compare(bar.thumb.width, 8);
            verify(!bar.thumb_hovered);
            mouseMove(bar, 5, 20);                // over the thumb
            verify(bar.thumb_hovered);
            tryVerify(() => Qt.colorEqual(bar.thumb.color, ThemeState.palette.scrollbar_thumb_hover), settle_ms);
            mousePress(bar, 5, 20);
            tryVerify(() => Qt.colorEqual(bar.thumb.color, ThemeState.palette.scrollbar_thumb_pressed), settle_ms);
            mouseRelease(bar, 5, 20);
        }

        function test_a_disabled_bar_ignores_the_pointer() {
            bar.content_length = 400;
            bar.enabled = false;
            mousePress(bar, 5, 150);
            mouseRelease(bar, 5, 150);
            compare(bar.value, 0);
            bar.enabled = true;
        }
    }
}
