// The pill that takes a reader who scrolled up back to the newest text of the transcript.
import QtQuick
import Velmora.Ui

Rectangle {
    id: button

    signal clicked()

    width: label.implicitWidth + 2 * ThemeState.palette.space_10
    height: 24
    radius: height / 2
    color: touch.containsMouse ? ThemeState.palette.hint_bar_color : ThemeState.palette.surface_raised
    border.width: ThemeState.palette.hairline
    border.color: ThemeState.palette.border_color

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: button.clicked()

    ThemedText {
        id: label
        anchors.centerIn: parent
        text: "Jump to latest"
        text_style: ThemeState.palette.text_small
        Accessible.ignored: true
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
