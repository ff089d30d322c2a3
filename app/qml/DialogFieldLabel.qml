// The caption at the start of a dialog form row: one line, 96 px wide, cut at its right edge,
// vertically centred in whatever height the row gives it.
import QtQuick
import Velmora.Ui

ThemedText {
    width: 96
    text_style: ThemeState.palette.text_label
    color: ThemeState.palette.text_secondary
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.NoWrap
    elide: Text.ElideNone
    clip: true
}
