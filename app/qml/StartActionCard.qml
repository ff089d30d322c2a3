// A large card of the start page: an icon badge at the top left, the title and its description
// at the bottom. The primary card ("New project") has the accent badge with a "+", the other a
// folder on a faint badge. The panel lightens under the pointer and its border brightens (to
// the accent on the primary card). A click anywhere raises `clicked`.
import QtQuick
import Velmora.Ui

Rectangle {
    id: card

    property bool primary: false
    property string title: ""
    property string description: ""
    readonly property bool hovered: touch.containsMouse
    signal clicked()

    readonly property real inset: ThemeState.palette.space_16
    readonly property real inner_width: width - 2 * inset

    radius: ThemeState.palette.radius_large
    border.width: ThemeState.palette.hairline
    color: hovered ? ThemeState.palette.color_10 : ThemeState.palette.surface_popup
    // White at alpha 0x24 / 0x14 / 0x33 in every theme; the accent on the hovered primary card.
    border.color: primary ? (hovered ? ThemeState.palette.accent : "#24ffffff") : (hovered ? "#33ffffff" : "#14ffffff")

    Rectangle {
        id: badge
        x: card.inset
        y: card.inset
        width: 40
        height: 40
        radius: ThemeState.palette.radius_medium
        color: card.primary ? ThemeState.palette.accent : "#12ffffff"

        Loader {
            active: card.primary
            sourceComponent: ThemedText {
                width: 40
                height: 40
                text: "+"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: ThemeState.palette.accent_contrast
                text_style: ({ size: 24, weight: 600, italic: false })
            }
        }

        Loader {
            active: !card.primary
            x: 10
            y: 13
            sourceComponent: Item {
                width: 20
                height: 16
                Rectangle { x: 0; y: 0; width: 9; height: 5; radius: 1; color: ThemeState.palette.text_secondary }
                Rectangle { x: 0; y: 4; width: 20; height: 12; radius: 2; color: ThemeState.palette.text_secondary }
            }
        }
    }

    // The title and description sit at the bottom; the badge stays at the top.
    ThemedText {
        id: title_text
        x: card.inset
        y: description_text.y - ThemeState.palette.space_4 - height
        width: card.inner_width
        text: card.title
        clip: true
        wrapMode: Text.NoWrap
        text_style: ThemeState.palette.text_title
    }

    ThemedText {
        id: description_text
        x: card.inset
        y: Math.max(badge.y + badge.height + 2 * ThemeState.palette.space_4 + title_text.height,
                    card.height - card.inset - height)
        width: card.inner_width
        text: card.description
        wrapMode: Text.WordWrap
        text_style: ThemeState.palette.text_small
        color: ThemeState.palette.text_secondary
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked()
    }
}
