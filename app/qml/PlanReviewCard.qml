// The edits the assistant planned in a preview-before-applying run, waiting for the user: a count,
// the list of planned edits (growing to a cap, then scrolling), "Apply" and "Discard". The card
// raises AssistantState.apply_plan or discard_plan; the assistant clears plan_pending, which
// removes it.
import QtQuick
import Velmora.Ui

Item {
    id: card

    // The height of the panel column the card sits in; the list stops at 35 % of it.
    property real column_height: 0
    signal apply()
    signal discard()

    readonly property real pad: ThemeState.palette.space_10
    readonly property real gap: ThemeState.palette.space_8
    readonly property real content_width: width - 2 * pad
    readonly property int edit_count: AssistantState.planned_edit_rows.length
    readonly property string count_text: Math.abs(edit_count - 1) < 0.000001 ? "1 planned edit"
                                                                             : edit_count.toFixed(0) + " planned edits"
    readonly property real list_height: Math.min(rows.implicitHeight, Math.max(0.35 * column_height, 120))
    readonly property alias edit_list: edit_list

    implicitHeight: column.implicitHeight + 2 * pad

    onApply: AssistantState.apply_plan()
    onDiscard: AssistantState.discard_plan()

    Rectangle {
        anchors.fill: parent
        color: ThemeState.palette.surface_card
        border.width: 1
        border.color: ThemeState.palette.card_border
        radius: ThemeState.palette.radius_medium
    }

    Column {
        id: column
        x: card.pad
        y: card.pad
        width: card.content_width
        spacing: card.gap

        ThemedText {
            objectName: "plan_header"
            width: parent.width
            text: card.count_text
            text_style: ThemeState.palette.text_label
        }

        OverlayScrollArea {
            id: edit_list
            objectName: "plan_edit_list"
            width: parent.width
            height: card.list_height
            content_width: width
            content_height: rows.implicitHeight

            Column {
                id: rows
                width: edit_list.width

                Repeater {
                    model: AssistantState.planned_edit_rows
                    PlannedEditRow {
                        width: rows.width
                    }
                }
            }
        }

        Row {
            height: 26
            spacing: card.gap

            CardButton {
                objectName: "apply_button"
                text: "Apply"
                accent: true
                onClicked: card.apply()
            }

            CardButton {
                objectName: "discard_button"
                text: "Discard"
                onClicked: card.discard()
            }
        }
    }
}
