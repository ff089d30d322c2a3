// The popup that renames a track, 8 px right of and below its header's corner: the name field
// ("Track name", its whole text selected on opening) and "Rename". Enter or "Rename" commits
// through the header, Escape cancels through it; a click outside closes it without either. The
// header owns the edited text and the commit, so both outlive the popup.
import QtQuick
import QtQuick.Controls
import Velmora.Ui

Popup {
    id: popup

    // The TrackHeaderRow that opened it.
    required property var owner
    readonly property alias name_field: name_field
    readonly property alias rename_area: rename_area

    x: 8
    y: 8
    width: 200
    height: 78
    padding: 0
    // Escape belongs to the name field, which cancels through the header.
    closePolicy: Popup.CloseOnPressOutside
    background: Rectangle {
        color: ThemeState.palette.surface_popup
        radius: 4
    }

    onOpened: name_field.focus_input()

    contentItem: Item {
        PopupTextField {
            id: name_field

            x: 8
            y: 8
            width: 184
            accessible_name: "Track name"
            text: popup.owner ? popup.owner.rename_text : ""
            onEdited: text => {
                if (popup.owner)
                    popup.owner.rename_text = text;
            }
            onAccepted: {
                if (popup.owner)
                    popup.owner.commit_rename();
            }
            onCancelled: {
                if (popup.owner)
                    popup.owner.cancel_rename();
                else
                    AppShellState.focus_request = AppShellState.focus_request + 1;
            }
        }

        Rectangle {
            x: 8
            y: 42
            width: 184
            height: 28
            radius: 4
            color: ThemeState.palette.accent

            Text {
                anchors.centerIn: parent
                text: "Rename"
                color: "#FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            MouseArea {
                id: rename_area

                anchors.fill: parent
                onClicked: {
                    if (popup.owner)
                        popup.owner.commit_rename();
                }
            }
        }
    }
}
