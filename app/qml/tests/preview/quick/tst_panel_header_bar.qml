import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 400
    height: 100

    PanelHeaderBar {
        id: bar
        width: 300
    }

    TestCase {
        name: "PanelHeaderBar"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            bar.text = "";
            bar.width = 300;
        }

        function test_title_exists_only_with_text_and_stays_centred() {
            const title = bar.children[1];
            compare(bar.height, 50);
            verify(!title.item);
            bar.text = "Preview";
            verify(title.item);
            const made = title.item;
            fuzzyCompare(title.x, (300 - title.width) / 2, 0.01);
            fuzzyCompare(title.y, (50 - title.height) / 2, 0.01);
            // A new width re-centres the same title; a title wider than the bar overhangs both ends.
            bar.width = 40;
            compare(title.item, made);
            verify(title.x < 0);
            fuzzyCompare(title.x, (40 - title.width) / 2, 0.01);
            bar.text = "";
            verify(!title.item);
        }

        function test_strip_colour_follows_the_theme() {
            const expected = ["#303030", "#2e2620", "#222a3a"];
            for (const index of [0, 1, 2]) {
                ThemeState.theme_index = index;
                verify(Qt.colorEqual(grabImage(bar).pixel(5, 5), expected[index]), index);
            }
        }
    }
}
