// Shown above the prompt after a run that had to cut the project rules at their size cap.
import QtQuick
import Velmora.Ui

ThemedText {
    property real content_width: 0

    width: content_width
    height: implicitHeight
    text: "Rules exceed the size cap \u2014 the assistant sees a truncated version."
    color: ThemeState.palette.danger
    text_style: ThemeState.palette.text_small
    wrapMode: Text.Wrap
}
