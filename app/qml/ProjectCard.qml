// One saved project of the launch screen's list: a placeholder tile, the name over how long ago
// it changed, and at the right end "Open" with a "Delete" button beside it, both shown while the
// pointer is on the card. A click on the card opens the project; a click on "Delete" only asks
// for the deletion (the list confirms with the user first). A draft that cannot be used as it is
// shows why in its second line.
//
//   | 8 | tile 56 | 10 | name / time (stretch) | 10 | Delete 64 | 10 | Open 64 | 10 |
import QtQuick
import Velmora.Ui

Item {
    id: card

    property string name: ""
    property string modified_label: ""
    property string problem: ""
    readonly property bool hovered: row_touch.containsMouse || delete_touch.containsMouse
    signal open_clicked()
    signal delete_clicked()

    readonly property real text_x: ThemeState.palette.space_8 + 56 + ThemeState.palette.space_10
    readonly property real open_x: width - ThemeState.palette.space_10 - 64
    readonly property real delete_x: open_x - ThemeState.palette.space_10 - 64

    height: 52

    Rectangle {
        anchors.fill: parent
        radius: ThemeState.palette.radius_medium
        color: card.hovered ? "#0affffff" : "transparent"
    }

    Rectangle {
        id: tile
        x: ThemeState.palette.space_8
        y: 9
        width: 56
        height: 34
        radius: ThemeState.palette.radius_small
        color: "#1c1c1c"
        border.width: ThemeState.palette.hairline
        border.color: "#14ffffff"

        ThemedText {
            anchors.fill: parent
            text: "▶"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text_style: ThemeState.palette.text_small
            color: ThemeState.palette.text_muted
        }
    }

    Column {
        id: lines
        x: card.text_x
        width: Math.max(0, card.delete_x - ThemeState.palette.space_10 - card.text_x)
        y: (card.height - height) / 2
        spacing: 2

        ThemedText {
            width: lines.width
            text: card.name
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        ThemedText {
            width: lines.width
            text: card.problem !== "" ? card.problem : card.modified_label
            elide: Text.ElideRight
            maximumLineCount: 1
            text_style: ThemeState.palette.text_small
            color: card.problem !== "" ? ThemeState.palette.danger : ThemeState.palette.text_muted
        }
    }

    ThemedText {
        x: card.open_x
        width: 64
        height: 52
        text: "Open"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text_style: ThemeState.palette.text_label
        color: ThemeState.palette.accent
        opacity: row_touch.containsMouse && !delete_touch.containsMouse ? 1 : 0
    }

    MouseArea {
        id: row_touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.open_clicked()
    }

    MouseArea {
        id: delete_touch
        x: card.delete_x
        y: 12
        width: 64
        height: 28
        visible: card.hovered
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.delete_clicked()

        Rectangle {
            anchors.fill: parent
            radius: ThemeState.palette.radius_small
            // The destructive wash is the same in every theme.
            color: delete_touch.containsMouse ? "#33e81123" : "transparent"
        }

        ThemedText {
            anchors.fill: parent
            text: "Delete"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text_style: ThemeState.palette.text_label
            color: delete_touch.containsMouse ? "#ff6b6b" : ThemeState.palette.text_muted
        }
    }
}
