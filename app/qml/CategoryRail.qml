// A narrow column of category rows, the selected one highlighted; a click reports the row's id
// through item_clicked. The page decides what is selected (selected_id).
//
//   row i lies at y = 8 + i × 32, x 4, width − 8 wide and 28 high
import QtQuick
import Velmora.Ui

Item {
    id: rail

    // Rows of { id, label }, in order.
    property var items: []
    property string selected_id: ""

    signal item_clicked(string id)

    Repeater {
        model: rail.items

        delegate: Item {
            id: row

            required property var modelData
            required property int index
            readonly property bool selected: modelData.id === rail.selected_id
            readonly property bool hovered: touch.containsMouse

            x: ThemeState.palette.space_4
            y: ThemeState.palette.space_8 + index * (28 + ThemeState.palette.space_4)
            width: rail.width - 2 * ThemeState.palette.space_4
            height: 28

            Rectangle {
                anchors.fill: parent
                radius: ThemeState.palette.radius_small
                color: row.selected ? "#14FFFFFF" : row.hovered ? "#0AFFFFFF" : "transparent"
            }
            MouseArea {
                id: touch
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    rail.item_clicked(row.modelData.id);
                    AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
                }
            }
            ThemedText {
                x: ThemeState.palette.space_8
                width: row.width - 2 * ThemeState.palette.space_8
                height: 28
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: row.modelData.label
                text_style: ThemeState.palette.text_label
                color: row.selected ? ThemeState.palette.accent
                                    : row.hovered ? ThemeState.palette.text_primary : ThemeState.palette.text_secondary
            }
        }
    }
}
