// The title line at the top of a settings page: one line in the primary text colour, cut at the
// element's edge when too long.
import QtQuick
import Velmora.Ui

ThemedText {
    text_style: ThemeState.palette.text_body_strong
    clip: true
}
