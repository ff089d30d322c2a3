import QtQuick
import QtTest
import Velmora.Ui

Item {
    width: 400
    height: 100

    TimelineHintPill {
        id: pill

        text: "Drop to add the clip"
    }

    TimelineHintPill {
        id: empty
    }

    TestCase {
        name: "TimelineHintPill"
        when: windowShown

        function test_white_text_centred_on_a_dark_pill() {
            const label = pill.children[0];
            compare(pill.width, label.implicitWidth + 12);
            compare(pill.height, label.implicitHeight + 6);
            compare(label.x, 6);
            compare(label.y, 3);
            verify(Qt.colorEqual(label.color, "#FFFFFF"));
            verify(Qt.colorEqual(pill.color, Qt.rgba(0, 0, 0, 208 / 255)));
            compare(pill.radius, 4);
            compare(pill.border.width, 0);
            // A new text is measured again and stays centred.
            pill.text = "Drop";
            compare(pill.width, label.implicitWidth + 12);
            compare(label.x, 6);
            // An empty text: no width, the text item at (6, 3).
            compare(empty.children[0].x, 6);
            compare(empty.children[0].y, 3);
            compare(empty.width, 12);
        }
    }
}
