// The error dialog's host: ProjectState.project_message over a click-swallowing backdrop, until
// the user dismisses it.
import QtQuick
import Velmora.Ui

FocusScope {
    id: dialog

    focus: true
    Keys.onEscapePressed: ProjectState.project_message = ""
    Keys.onReturnPressed: ProjectState.project_message = ""

    Rectangle {
        anchors.fill: parent
        color: "#99000000"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Rectangle {
        id: card
        width: 460
        height: content.height + 2 * ThemeState.palette.space_24
        anchors.centerIn: parent
        radius: ThemeState.palette.radius_large
        color: ThemeState.palette.surface_popup
        border.width: ThemeState.palette.hairline
        border.color: "#14ffffff"

        Column {
            id: content
            x: ThemeState.palette.space_24
            y: ThemeState.palette.space_24
            width: card.width - 2 * ThemeState.palette.space_24
            spacing: ThemeState.palette.space_16

            ThemedText {
                width: content.width
                text: ProjectState.project_message
                wrapMode: Text.Wrap
            }

            Rectangle {
                id: ok
                anchors.right: parent.right
                width: ok_text.implicitWidth + 2 * ThemeState.palette.space_16
                height: 32
                radius: ThemeState.palette.radius_small
                color: ok_touch.containsMouse ? ThemeState.palette.ghost_fill_hover : ThemeState.palette.ghost_fill
                Accessible.role: Accessible.Button
                Accessible.name: "OK"
                Accessible.onPressAction: ProjectState.project_message = ""

                ThemedText {
                    id: ok_text
                    anchors.centerIn: parent
                    text: "OK"
                    text_style: ThemeState.palette.text_label
                }

                MouseArea {
                    id: ok_touch
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: ProjectState.project_message = ""
                }
            }
        }
    }
}
