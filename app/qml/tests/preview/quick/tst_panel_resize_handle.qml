import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

// A side panel's handle on its own: the width it reports while dragged, and its colours.
Item {
    id: root
    width: 1400
    height: 300

    property real panel_width: 400

    PanelResizeHandle {
        id: handle
        x: 1000
        width: ThemeState.palette.splitter_thickness
        height: 300
        size: root.panel_width
        growth: -1
        onResized: (size) => root.panel_width = size
    }

    TestCase {
        name: "PanelResizeHandle"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.panel_width = 400;
            mouseMove(root, 10, 10);
        }

        // Pointer x positions are window coordinates; the handle sits at x 1000.
        function test_drag_widens_to_the_left_within_the_limits() {
            const cases = [
                // start width, moves (window x), width after each move
                { start: 400, moves: [900, 1100], widths: [500, 350] },
                { start: 780, moves: [900], widths: [800] },
                // Overshooting a bound and coming back follows the pointer again.
                { start: 400, moves: [1200, 950], widths: [350, 450] },
            ];
            for (const c of cases) {
                root.panel_width = c.start;
                mousePress(root, 1000, 100, Qt.LeftButton);
                for (let i = 0; i < c.moves.length; ++i) {
                    mouseMove(root, c.moves[i], 100);
                    fuzzyCompare(root.panel_width, c.widths[i], 0.001, JSON.stringify(c) + " move " + i);
                }
                mouseRelease(root, c.moves[c.moves.length - 1], 100, Qt.LeftButton);
            }
        }

        function test_moves_without_the_button_change_nothing() {
            mouseMove(root, 1002, 100);
            mouseMove(root, 600, 100);
            mouseMove(root, 1300, 120);
            compare(root.panel_width, 400);
            // The right button starts no drag either.
            mousePress(root, 1002, 100, Qt.RightButton);
            mouseMove(root, 900, 100);
            mouseRelease(root, 900, 100, Qt.RightButton);
            compare(root.panel_width, 400);
        }

        function test_colour_at_rest_and_under_the_pointer() {
            const rest = ["#141414", "#191512", "#12161f"];
            const hover = ["#141414", "#191512", "#1c2230"];
            for (const index of [0, 1, 2]) {
                ThemeState.theme_index = index;
                mouseMove(root, 10, 10);
                verify(Qt.colorEqual(grabImage(handle).pixel(2, 50), rest[index]), "rest " + index);
                mouseMove(root, 1002, 50);
                verify(Qt.colorEqual(grabImage(handle).pixel(2, 50), hover[index]), "hover " + index);
            }
        }
    }
}
