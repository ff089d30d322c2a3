import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 800
    height: 200

    ProjectCard {
        id: card
        x: 0
        y: 20
        width: 700
        name: "Trip to Lisbon"
        modified_label: "3 hours ago"
    }

    SignalSpy { id: opened; target: card; signalName: "open_clicked" }
    SignalSpy { id: deleted; target: card; signalName: "delete_clicked" }

    TestCase {
        name: "ProjectCard"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            card.problem = "";
            mouseMove(root, 790, 190);
            opened.clear();
            deleted.clear();
        }

        function test_geometry_leaves_delete_beside_open() {
            compare(card.height, 52);
            const tile = findChild(card, "tile");
            compare(Qt.rect(tile.x, tile.y, tile.width, tile.height), Qt.rect(8, 9, 56, 34));
            const open = findChild(card, "open_label");
            const del = findChild(card, "delete_button");
            compare(Qt.rect(open.x, open.y, open.width, open.height), Qt.rect(700 - 74, 0, 64, 52));
            compare(Qt.rect(del.x, del.y, del.width, del.height), Qt.rect(700 - 148, 12, 64, 28));
            // Beside, not over: the two never share a pixel, and the texts end before both.
            verify(del.x + del.width <= open.x);
            const lines = findChild(card, "lines");
            compare(lines.x, 74);
            verify(lines.x + lines.width <= del.x);
        }

        function test_hover_states() {
            const open = findChild(card, "open_label");
            const del = findChild(card, "delete_button");
            compare(open.opacity, 0);
            compare(del.visible, false);
            mouseMove(card, 200, 26);
            compare(open.opacity, 1);
            compare(del.visible, true);
            mouseMove(card, del.x + 10, 26);
            compare(open.opacity, 0);
            compare(del.visible, true);
            mouseMove(root, 790, 190);
            compare(del.visible, false);
        }

        function test_a_click_on_delete_asks_only_for_the_deletion() {
            mouseMove(card, 200, 26);
            const del = findChild(card, "delete_button");
            mouseClick(card, del.x + 32, 26);
            compare(deleted.count, 1);
            compare(opened.count, 0);
            mouseClick(card, 200, 26);
            compare(opened.count, 1);
            compare(deleted.count, 1);
        }

        function test_a_damaged_draft_shows_its_problem_in_place_of_the_time() {
            card.problem = "Its name file meta.json can't be read: it is a symbolic link";
            const lines = findChild(card, "lines");
            compare(lines.children[1].text, card.problem);
            compare(lines.children[1].color, ThemeState.palette.danger);
            card.problem = "";
            compare(lines.children[1].text, "3 hours ago");
            compare(lines.children[1].color, ThemeState.palette.text_muted);
        }

        function test_long_names_elide_on_one_line() {
            card.name = "A very long project name ".repeat(20);
            const name_line = findChild(card, "lines").children[0];
            compare(name_line.lineCount, 1);
            verify(name_line.truncated);
            compare(card.height, 52);
            card.name = "Trip to Lisbon";
        }
    }
}
