// Asks before a saved project is deleted: its folder goes from the disk for good, so nothing is
// removed until the user says so. An in-window layer whose backdrop swallows every click; Cancel
// and Escape leave everything as it was.
import QtQuick
import Velmora.Ui

FocusScope {
    id: dialog

    property string project_name: ""
    signal confirmed()
    signal cancelled()

    component DialogButton: Rectangle {
        id: button
        property string label: ""
        property bool destructive: false
        readonly property bool hovered: touch.containsMouse
        signal clicked()

        width: caption.implicitWidth + 2 * ThemeState.palette.space_16
        height: 32
        radius: ThemeState.palette.radius_small
        color: destructive ? (hovered ? Qt.lighter(ThemeState.palette.danger, 1.1) : ThemeState.palette.danger)
                           : (hovered ? ThemeState.palette.ghost_fill_hover : ThemeState.palette.ghost_fill)
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: button.clicked()

        ThemedText {
            id: caption
            anchors.centerIn: parent
            text: button.label
            text_style: ThemeState.palette.text_label
            color: button.destructive ? ThemeState.palette.accent_contrast : ThemeState.palette.text_primary
        }

        MouseArea {
            id: touch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.clicked()
        }
    }

    focus: true
    Keys.onEscapePressed: dialog.cancelled()

    // The backdrop takes every press, wheel and hover below the card.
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
        width: 420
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
                text: "Delete this project?"
                text_style: ThemeState.palette.text_title
            }

            ThemedText {
                width: content.width
                text: "“" + dialog.project_name + "” and its folder will be removed from this computer. This can't be undone."
                wrapMode: Text.Wrap
                color: ThemeState.palette.text_secondary
            }

            Row {
                anchors.right: parent.right
                spacing: ThemeState.palette.space_8

                DialogButton {
                    objectName: "cancel_button"
                    label: "Cancel"
                    onClicked: dialog.cancelled()
                }

                DialogButton {
                    objectName: "confirm_button"
                    label: "Delete"
                    destructive: true
                    onClicked: dialog.confirmed()
                }
            }
        }
    }
}
