// The user's prompt in the transcript: a tinted bubble that hugs its text at the right edge and,
// once the text is wider than the row, fills the row and wraps inside it.
import QtQuick
import Velmora.Ui

Item {
    id: row

    property string text: ""
    property real content_width: 0

    readonly property real pad_x: ThemeState.palette.space_10
    readonly property real pad_y: ThemeState.palette.space_8
    readonly property real bubble_width: Math.min(natural.implicitWidth + 2 * pad_x, content_width)
    readonly property real bubble_height: label.implicitHeight + 2 * pad_y

    width: content_width
    height: bubble_height

    // The text's width on one line (its longest line), which the bubble hugs.
    ThemedText {
        id: natural
        visible: false
        text: row.text
        Accessible.ignored: true
    }

    Rectangle {
        objectName: "bubble"
        x: row.width - width
        width: row.bubble_width
        height: row.bubble_height
        radius: ThemeState.palette.radius_medium
        color: ThemeState.palette.accent_soft

        ThemedText {
            id: label
            x: row.pad_x
            y: row.pad_y
            width: row.bubble_width - 2 * row.pad_x
            text: row.text
            wrapMode: Text.Wrap
        }
    }
}
