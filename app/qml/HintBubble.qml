// A dark rounded bubble with one line of white text, sized to its text (6 px either side, 3 px
// above and below). Whoever embeds it sets the text and places it.
import QtQuick
import Velmora.Ui

Rectangle {
    id: bubble

    property string hint_text: ""

    width: bubble_text.implicitWidth + 12
    height: bubble_text.implicitHeight + 6
    radius: 4
    color: Qt.rgba(0, 0, 0, 208 / 255)

    Text {
        id: bubble_text

        objectName: "bubble_text"
        x: (bubble.width - width) / 2
        y: (bubble.height - height) / 2
        text: bubble.hint_text
        color: "#FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
