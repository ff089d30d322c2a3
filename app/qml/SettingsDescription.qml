// A muted, small, word-wrapped paragraph of a settings page: descriptions, hints and notes.
import QtQuick
import Velmora.Ui

ThemedText {
    color: ThemeState.palette.text_muted
    text_style: ThemeState.palette.text_small
    wrapMode: Text.WordWrap
}
