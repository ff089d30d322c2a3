// The note that a run's edits were applied to the project, in the accent colour. On the last
// row, while the edits may still be undone from here, an "Undo" button follows the note: the note
// is narrowed to leave it room and the button sits at the row's top.
import QtQuick
import Velmora.Ui

Item {
    id: row

    property string text: ""
    property real content_width: 0
    property bool undo_offered: false
    signal undo()

    readonly property real gap: ThemeState.palette.space_8
    readonly property real button_room: undo_button.item ? undo_button.item.width + gap : 0
    readonly property real note_width: Math.max(Math.min(natural.implicitWidth, content_width - button_room), 0)

    width: content_width
    height: Math.max(note.implicitHeight, undo_button.item ? 26 : 0)

    // The note's width on one line.
    ThemedText {
        id: natural
        visible: false
        text: row.text
        text_style: ThemeState.palette.text_small
        Accessible.ignored: true
    }

    ThemedText {
        id: note
        width: row.note_width
        height: row.height
        text: row.text
        color: ThemeState.palette.accent
        text_style: ThemeState.palette.text_small
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    Loader {
        id: undo_button
        objectName: "undo_button"
        x: row.note_width + row.gap
        active: row.undo_offered
        sourceComponent: TranscriptUndoButton {
            onClicked: row.undo()
        }
    }
}
