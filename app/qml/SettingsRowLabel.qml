// The caption at the start of a settings form row: 112 px wide, as high as its row, vertically
// centred, in the secondary text colour and the label style.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

ThemedText {
    Layout.preferredWidth: 112
    Layout.minimumWidth: 112
    Layout.maximumWidth: 112
    Layout.fillHeight: true
    color: ThemeState.palette.text_secondary
    text_style: ThemeState.palette.text_label
    verticalAlignment: Text.AlignVCenter
}
