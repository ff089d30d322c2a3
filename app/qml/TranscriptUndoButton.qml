// The small "Undo" button of the applied-edits row: an outlined face that takes a faint white
// fill under the pointer. Its click is handled by the row.
import QtQuick
import Velmora.Ui

Rectangle {
    id: button

    signal clicked()

    readonly property bool hovered: touch.containsMouse

    width: label.implicitWidth + 2 * ThemeState.palette.space_16
    height: 26
    radius: ThemeState.palette.radius_small
    border.width: 1
    border.color: "#22ffffff"
    color: hovered ? "#14ffffff" : "#00000000"

    ThemedText {
        id: label
        width: button.width
        height: 26
        text: "Undo"
        text_style: ThemeState.palette.text_label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
