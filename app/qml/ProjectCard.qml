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
    readonly property bool hovered: row_touch.containsMouse
    // One pointer area for the whole card: the Delete button is the part of it at delete_rect.
    readonly property rect delete_rect: Qt.rect(delete_x, 12, 64, 28)
    readonly property bool over_delete: hovered && row_touch.mouseX >= delete_rect.x
                                        && row_touch.mouseX < delete_rect.x + delete_rect.width
                                        && row_touch.mouseY >= delete_rect.y
                                        && row_touch.mouseY < delete_rect.y + delete_rect.height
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
        objectName: "tile"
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
        objectName: "lines"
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
        objectName: "open_label"
        x: card.open_x
        width: 64
        height: 52
        text: "Open"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text_style: ThemeState.palette.text_label
        color: ThemeState.palette.accent
        opacity: card.hovered && !card.over_delete ? 1 : 0
    }

    Item {
        id: delete_button
        objectName: "delete_button"
        x: card.delete_rect.x
        y: card.delete_rect.y
        width: card.delete_rect.width
        height: card.delete_rect.height
        visible: card.hovered

        Rectangle {
            anchors.fill: parent
            radius: ThemeState.palette.radius_small
            // The destructive wash is the same in every theme.
            color: card.over_delete ? "#33e81123" : "transparent"
        }

        ThemedText {
            anchors.fill: parent
            text: "Delete"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text_style: ThemeState.palette.text_label
            color: card.over_delete ? "#ff6b6b" : ThemeState.palette.text_muted
        }
    }

    MouseArea {
        id: row_touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: (mouse) => {
            if (mouse.x >= card.delete_rect.x && mouse.x < card.delete_rect.x + card.delete_rect.width
                    && mouse.y >= card.delete_rect.y && mouse.y < card.delete_rect.y + card.delete_rect.height)
                card.delete_clicked();
            else
                card.open_clicked();
        }
    }
}
