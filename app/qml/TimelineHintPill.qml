// A floating one-line label of the timeline's overlays (the drop hints): white text on a black
// pill at alpha 208, 4 px round, the text centred 6 px in from the sides and 3 px from the top.
// The overlay that embeds it sets `text` and places it. The pill reads the same over clips in every
// theme, so its two colours are fixed rather than taken from the palette; the text keeps the
// toolkit's default font.
import QtQuick

Rectangle {
    id: pill

    property alias text: label.text

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: 4
    border.width: 0
    color: Qt.rgba(0, 0, 0, 208 / 255)

    Text {
        id: label

        x: (pill.width - width) / 2
        y: (pill.height - height) / 2
        color: "#FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
