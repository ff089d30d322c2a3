// Something the assistant did, in the transcript: small wrapped text behind a thin accent bar as
// tall as the text.
import QtQuick
import Velmora.Ui

Item {
    id: row

    property string text: ""
    property real content_width: 0

    readonly property real bar_width: 2
    readonly property real gap: ThemeState.palette.space_8

    width: content_width
    height: label.implicitHeight

    Rectangle {
        objectName: "bar"
        width: row.bar_width
        height: row.height
        radius: 1
        color: ThemeState.palette.accent
    }

    ThemedText {
        id: label
        x: row.bar_width + row.gap
        width: row.content_width - row.bar_width - row.gap
        height: row.height
        text: row.text
        color: ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_small
        wrapMode: Text.Wrap
    }
}
