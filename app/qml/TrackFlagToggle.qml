// The small square toggle of a track header: one letter in an 18 px rounded square, the letter in
// the accent colour on a faint accent tint while `active`, else in the secondary text colour with
// a faint white veil under the pointer. A click only raises `clicked`; the header decides what it
// does, and `active` follows the track's flag when the project comes back.
import QtQuick
import Velmora.Ui

Rectangle {
    id: toggle

    property bool active: false
    property string label: ""
    readonly property bool hovered: area.containsMouse
    readonly property color accent: ThemeState.palette.accent
    readonly property alias area: area

    signal clicked()

    width: 18
    height: 18
    radius: ThemeState.palette.radius_small
    // The accent at alpha 0.13 (33 of 255) wins over the hover veil.
    color: active ? Qt.rgba(accent.r, accent.g, accent.b, 33 / 255)
                  : hovered ? Qt.rgba(1, 1, 1, 26 / 255) : "transparent"

    ThemedText {
        width: 18
        height: 18
        text: toggle.label
        text_style: ({ size: 10, weight: Font.Normal, italic: false })
        color: toggle.active ? toggle.accent : ThemeState.palette.text_secondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onClicked: toggle.clicked()
    }
}
