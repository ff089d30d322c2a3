// A problem line of the settings dialog: small red word-wrapped text, the same red in every
// theme. Its host creates it only while its message is not empty.
import QtQuick
import Velmora.Ui

ThemedText {
    color: "#ff6b6b"
    text_style: ThemeState.palette.text_small
    wrapMode: Text.WordWrap
}
