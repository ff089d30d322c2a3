// One entry of the settings dialog's navigation column: its page's name, in the accent colour on
// an accent tint while its page is shown, with a faint white tint under the pointer otherwise.
// The host decides what a click means.
import QtQuick
import Velmora.Ui

Rectangle {
    id: entry

    property string label: ""
    property bool selected: false
    signal clicked()

    readonly property color accent: ThemeState.palette.accent

    height: 32
    radius: ThemeState.palette.radius_small
    color: selected ? Qt.rgba(accent.r, accent.g, accent.b, 36 / 255)
                    : pointer.containsMouse ? "#10ffffff" : "transparent"

    ThemedText {
        x: ThemeState.palette.space_10
        width: entry.width - 2 * ThemeState.palette.space_10
        height: 32
        text: entry.label
        color: entry.selected ? entry.accent : ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_label
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.clicked()
    }
}
