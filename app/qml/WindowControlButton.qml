// One button of the window's own title bar: 44 px wide, a single glyph, lit while the pointer is
// over it (the close button in red). What a click does is the container's choice.
import QtQuick
import Velmora.Ui

Rectangle {
    id: button

    property string glyph: ""
    property bool is_close: false
    readonly property bool hovered: touch.containsMouse
    signal clicked()

    width: 44
    height: ThemeState.palette.bar_height
    // Hover washes are the same in every theme: white at alpha 0x14, or the close red.
    color: !hovered ? "transparent" : is_close ? "#e81123" : "#14ffffff"

    ThemedText {
        width: 44
        height: button.height
        text: button.glyph
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text_style: ThemeState.palette.text_label
        color: button.hovered ? ThemeState.palette.text_primary : ThemeState.palette.text_secondary
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
