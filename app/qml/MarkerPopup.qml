// The popup that renames and recolours a marker: a 220 px card with the title "Marker", the name
// field, eight colour swatches and "Apply". It edits the ruler's copy of the marker
// (edit_marker_name, edit_marker_color) and asks the ruler to apply it (Apply or Enter) or to
// close it (Escape); a click outside closes it without storing anything. The ruler opens it at
// the playhead, 4 px below the ruler.
import QtQuick
import QtQuick.Controls
import Velmora.Ui

Popup {
    id: popup

    // The TimelineRuler that opened it.
    required property var owner

    // The colours a marker can take, in swatch order: the key stored and sent, the swatch fill.
    readonly property var colours: [
        { key: "teal", fill: "#3DB8A8" }, { key: "blue", fill: "#4A7FD4" },
        { key: "purple", fill: "#8B5FD4" }, { key: "pink", fill: "#D45FA0" },
        { key: "red", fill: "#D44A4A" }, { key: "orange", fill: "#D48A3A" },
        { key: "yellow", fill: "#D4B83A" }, { key: "green", fill: "#4AB85A" }
    ]
    readonly property alias name_field: name_field
    readonly property alias apply_area: apply_area
    readonly property alias swatches: swatch_row

    component MarkerSwatch: Rectangle {
        id: swatch

        property color swatch_color: "transparent"
        property bool selected: false
        signal clicked()

        width: 18
        height: 18
        radius: 3
        color: swatch_color
        border.color: "#FFFFFF"
        border.width: selected ? 2 : 0

        MouseArea {
            anchors.fill: parent
            onClicked: swatch.clicked()
        }
    }

    x: owner.playhead_x
    y: owner.height + 4
    padding: 0
    // Escape belongs to the name field, which cancels through the ruler.
    closePolicy: Popup.CloseOnPressOutside
    background: Item {}

    onOpened: name_field.focus_input()

    contentItem: Rectangle {
        id: card

        implicitWidth: 220
        implicitHeight: column.height + 16
        color: ThemeState.palette.surface_popup
        radius: 4

        Column {
            id: column

            x: 8
            y: 8
            width: 204
            spacing: 6

            ThemedText {
                width: 204
                text: "Marker"
                text_style: ThemeState.palette.text_label
            }

            PopupTextField {
                id: name_field

                width: 204
                accessible_name: "Marker name"
                text: popup.owner.edit_marker_name
                onEdited: text => popup.owner.edit_marker_name = text
                onAccepted: popup.owner.apply_marker_edit()
                onCancelled: popup.owner.cancel_marker_edit()
            }

            Item {
                id: swatch_row

                width: 204
                height: 18

                Repeater {
                    model: popup.colours

                    MarkerSwatch {
                        required property var modelData
                        required property int index

                        x: index * 22
                        swatch_color: modelData.fill
                        selected: popup.owner.edit_marker_color === modelData.key
                        onClicked: popup.owner.edit_marker_color = modelData.key
                    }
                }
            }

            Rectangle {
                width: 204
                height: 28
                radius: 4
                color: ThemeState.palette.accent

                Text {
                    anchors.centerIn: parent
                    text: "Apply"
                    color: "#FFFFFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                MouseArea {
                    id: apply_area

                    anchors.fill: parent
                    onClicked: popup.owner.apply_marker_edit()
                }
            }
        }
    }
}
