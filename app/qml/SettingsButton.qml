// The settings dialog's text button, 26 px high and as wide as its caption plus the theme's
// button padding on each side. The outline kind is transparent with a thin light border and a
// light tint under the pointer; the accent kind is filled with the accent colour. A disabled
// button is dimmed and ignores the pointer. No pressed look, no focus.
import QtQuick
import Velmora.Ui

Rectangle {
    id: button

    property string text: ""
    property bool accent: false
    signal clicked()

    readonly property bool hovered: pointer.containsMouse && enabled

    implicitWidth: caption.implicitWidth + 2 * ThemeState.palette.space_16
    implicitHeight: 26
    width: implicitWidth
    height: implicitHeight
    opacity: enabled ? 1.0 : 0.35
    radius: ThemeState.palette.radius_small
    border.width: accent ? 0 : 1
    border.color: "#22ffffff"
    color: accent ? (hovered ? ThemeState.palette.accent_bright : ThemeState.palette.accent)
                  : (hovered ? "#14ffffff" : "transparent")

    ThemedText {
        id: caption
        width: button.width
        height: 26
        text: button.text
        color: button.accent ? ThemeState.palette.accent_contrast : ThemeState.palette.text_primary
        text_style: ThemeState.palette.text_label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
