// The model's reply in the transcript: plain wrapped text across the row in the secondary colour.
// It grows in place while the reply streams in.
import QtQuick
import Velmora.Ui

ThemedText {
    property real content_width: 0

    width: content_width
    height: implicitHeight
    color: ThemeState.palette.text_secondary
    wrapMode: Text.Wrap
}
