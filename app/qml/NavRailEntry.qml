// One row of the launch screen's navigation rail: 34 px high, its label at the start and an
// optional badge at the end ("Soon"). The selected row has a soft highlight and the accent label;
// an enabled row lightens under the pointer; a disabled one neither highlights nor clicks.
import QtQuick
import Velmora.Ui

Rectangle {
    id: entry

    property string label: ""
    property string badge: ""
    property bool selected: false
    readonly property bool has_badge: badge !== ""
    readonly property bool hovered: touch.containsMouse
    signal clicked()

    height: 34
    radius: ThemeState.palette.radius_medium
    color: selected ? "#12ffffff" : enabled && hovered ? "#0affffff" : "transparent"

    // The content row: 10 px in from both ends, centred in the 34 px.
    Item {
        id: row
        x: 0
        width: entry.width
        height: Math.max(label_text.implicitHeight, badge_loader.item ? badge_loader.item.implicitHeight : 0)
        y: (entry.height - height) / 2

        ThemedText {
            id: label_text
            x: ThemeState.palette.space_10
            height: row.height
            text: entry.label
            verticalAlignment: Text.AlignVCenter
            text_style: ThemeState.palette.text_label
            color: entry.selected ? ThemeState.palette.accent
                                  : entry.enabled ? ThemeState.palette.text_primary : ThemeState.palette.text_muted
        }

        Loader {
            id: badge_loader
            active: entry.has_badge
            x: row.width - ThemeState.palette.space_10 - width
            height: row.height
            sourceComponent: Rectangle {
                // The pill: white at alpha 0x0f in every theme, 8 px around the text.
                implicitHeight: badge_text.implicitHeight
                width: badge_text.implicitWidth + 2 * ThemeState.palette.space_8
                height: badge_loader.height
                radius: ThemeState.palette.radius_small
                color: "#0fffffff"

                ThemedText {
                    id: badge_text
                    anchors.centerIn: parent
                    text: entry.badge
                    text_style: ThemeState.palette.text_small
                    color: ThemeState.palette.text_muted
                }
            }
        }
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: entry.enabled
        hoverEnabled: true
        cursorShape: entry.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: entry.clicked()
    }
}
