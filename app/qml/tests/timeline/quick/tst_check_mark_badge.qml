import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    width: 100
    height: 100

    CheckMarkBadge {
        id: badge
    }

    TestCase {
        name: "CheckMarkBadge"

        function test_a_near_black_check_mark_in_the_small_style() {
            compare(badge.text, "\u2713");
            compare(badge.width, 12);
            compare(badge.height, 12);
            verify(Qt.colorEqual(badge.color, "#0A0A0A"));
            for (const theme of [0, 1, 2]) {
                ThemeState.theme_index = theme;
                compare(badge.font.pixelSize, 11);
                compare(badge.font.weight, Font.Normal);
            }
            compare(badge.Accessible.name, "\u2713");
        }
    }
}
