// The small check mark of the assistant panel: "✓" centred in 12 × 12 px, near-black, in the
// theme's small text style.
import QtQuick
import Velmora.Ui

ThemedText {
    width: 12
    height: 12
    text: "\u2713"
    color: "#0A0A0A"
    text_style: ThemeState.palette.text_small
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
