// A media tile's context menu: one entry, "Remove from project", 184 px wide, opened at the
// press point; a press outside closes it without effect.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Velmora.Ui

Popup {
    id: menu

    signal remove_chosen()

    width: 184
    height: 28 + 2 * ThemeState.palette.space_4
    padding: 0
    modal: false
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    background: Item {}
    contentItem: Item {
        Rectangle {
            id: panel
            anchors.fill: parent
            radius: ThemeState.palette.radius_medium
            color: ThemeState.palette.surface_popup
            border.width: 1
            border.color: "#1FFFFFFF"
            layer.enabled: true
            layer.effect: DropShadow {
                verticalOffset: 6
                radius: 24
                samples: 49
                color: "#80000000"
                transparentBorder: true
            }
        }
        Rectangle {
            id: entry
            objectName: "remove_entry"
            x: ThemeState.palette.space_4
            y: ThemeState.palette.space_4
            width: menu.width - 2 * ThemeState.palette.space_4
            height: 28
            radius: ThemeState.palette.radius_small
            color: touch.containsMouse ? "#10FFFFFF" : "transparent"

            ThemedText {
                x: ThemeState.palette.space_8
                width: entry.width - 2 * ThemeState.palette.space_8
                height: 28
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: "Remove from project"
                text_style: ThemeState.palette.text_body
            }
            MouseArea {
                id: touch
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: menu.remove_chosen()
            }
        }
    }
}
