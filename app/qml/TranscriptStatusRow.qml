// A progress or notice line of a run in the transcript: small muted wrapped text.
import QtQuick
import Velmora.Ui

ThemedText {
    property real content_width: 0

    width: content_width
    height: implicitHeight
    color: ThemeState.palette.text_muted
    text_style: ThemeState.palette.text_small
    wrapMode: Text.Wrap
}
