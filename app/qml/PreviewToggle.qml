// "Preview before applying": a small check box with its label that flips the choice every prompt
// carries to the assistant (the edits are then kept for review instead of applied at once).
import QtQuick
import Velmora.Ui

Item {
    id: toggle

    readonly property bool on: AssistantState.preview_before_applying
    readonly property bool hovered: touch.containsMouse

    width: 12 + ThemeState.palette.space_4 + label.implicitWidth
    height: Math.max(12, label.implicitHeight)

    Rectangle {
        objectName: "box"
        y: (toggle.height - 12) / 2
        width: 12
        height: 12
        radius: ThemeState.palette.radius_small
        color: toggle.on ? ThemeState.palette.accent : "#00000000"
        border.width: 1
        border.color: toggle.on ? ThemeState.palette.accent : ThemeState.palette.border_color

        Loader {
            objectName: "check_mark"
            active: toggle.on
            sourceComponent: ThemedText {
                width: 12
                height: 12
                text: "\u2713"
                color: "#0a0a0a"
                text_style: ThemeState.palette.text_small
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    ThemedText {
        id: label
        x: 12 + ThemeState.palette.space_4
        height: toggle.height
        text: "Preview before applying"
        color: toggle.hovered ? ThemeState.palette.text_primary : ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_small
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AssistantState.preview_before_applying = !AssistantState.preview_before_applying
    }
}
