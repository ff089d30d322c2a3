// One row of the clip menu: 28 px high across the menu, its label inset and elided, a faint
// highlight under the pointer. A click counts as an interaction, then runs `activated`.
import QtQuick
import Velmora.Ui

Item {
    id: entry

    property string label: ""
    signal activated

    width: parent ? parent.width : 0
    height: 28
    Accessible.role: Accessible.MenuItem
    Accessible.name: label
    Accessible.onPressAction: area.clicked(null)

    Rectangle {
        anchors.fill: parent
        radius: ThemeState.palette.radius_small
        color: area.containsMouse ? Qt.rgba(1, 1, 1, 16 / 255) : "transparent"
    }

    ThemedText {
        x: ThemeState.palette.space_8
        width: entry.width - 2 * ThemeState.palette.space_8
        height: 28
        text: entry.label
        text_style: ThemeState.palette.text_body
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            AppShellState.focus_request = AppShellState.focus_request + 1;
            entry.activated();
        }
    }
}
