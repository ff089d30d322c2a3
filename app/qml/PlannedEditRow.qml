// One planned edit in the plan review list: "• " and its summary, wrapped at the list's width.
// Made by the list's Repeater over AssistantState.planned_edit_rows.
import QtQuick
import Velmora.Ui

ThemedText {
    required property int index
    required property string modelData
    readonly property string summary: modelData

    text: "\u2022 " + summary
    color: ThemeState.palette.text_secondary
    text_style: ThemeState.palette.text_small
    wrapMode: Text.Wrap
}
