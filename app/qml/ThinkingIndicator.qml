// The last line of the transcript while a prompt runs. It does not animate; it is there for the
// run's duration, one line, cut at its width.
import QtQuick
import Velmora.Ui

ThemedText {
    property real content_width: 0

    width: content_width
    height: implicitHeight
    text: "Thinking\u2026"
    color: ThemeState.palette.text_muted
    text_style: ThemeState.palette.text_small
    wrapMode: Text.NoWrap
    clip: true
}
