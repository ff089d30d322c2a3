// The one text label of the interface: its font and colour follow the theme unless the container
// sets them. Set `text`; override `color`, `text_style` (a palette text style: size, weight,
// italic) or `mono` where the design asks for it.
import QtQuick
import Velmora.Ui

Text {
    id: label

    // A palette text style; the theme's body style (13 px, weight 400) by default.
    property var text_style: ThemeState.palette.text_body
    // The theme's monospace family instead of the interface family.
    property bool mono: false

    color: ThemeState.palette.text_primary
    // An empty interface family is the platform's own interface font (the application's), not
    // whatever an empty family name resolves to.
    font.family: mono ? ThemeState.palette.mono_font_family
                      : ThemeState.palette.ui_font_family !== "" ? ThemeState.palette.ui_font_family : Qt.application.font.family
    font.pixelSize: text_style.size
    font.weight: text_style.weight
    font.italic: text_style.italic

    // A plain Text is not in the accessibility tree until its role and name are set.
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
