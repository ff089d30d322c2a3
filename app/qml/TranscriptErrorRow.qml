// A run's error message in the transcript: small wrapped text in the danger colour.
import QtQuick
import Velmora.Ui

ThemedText {
    property real content_width: 0

    width: content_width
    height: implicitHeight
    color: ThemeState.palette.danger
    text_style: ThemeState.palette.text_small
    wrapMode: Text.Wrap
}
