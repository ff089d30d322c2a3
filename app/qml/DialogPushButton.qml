// The push button of the dialogs: a 26 px high frame exactly as wide as its caption plus the
// theme's 16 px on each side, raising `clicked` on a press and release inside it. Outlined and
// transparent (TextButton), or filled with the accent (AccentButton). Dimmed and deaf while
// disabled; it takes no keyboard focus. Only the caption is seen by accessibility.
import QtQuick
import Velmora.Ui

Item {
    id: button

    property string text: ""
    property bool accent: false
    readonly property bool hovered: touch.containsMouse
    signal clicked()

    width: caption.implicitWidth + 2 * ThemeState.palette.space_16
    height: 26
    implicitWidth: width
    implicitHeight: height
    opacity: enabled ? 1.0 : 0.35

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: ThemeState.palette.radius_small
        color: button.accent ? (button.hovered && button.enabled ? ThemeState.palette.accent_bright : ThemeState.palette.accent)
                             : (button.hovered && button.enabled ? "#14ffffff" : "transparent")
        border.width: button.accent ? 0 : 1
        border.color: button.accent ? "transparent" : "#22ffffff"

        ThemedText {
            id: caption
            width: button.width
            height: 26
            text: button.text
            text_style: ThemeState.palette.text_label
            color: button.accent ? ThemeState.palette.accent_contrast : ThemeState.palette.text_primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        MouseArea {
            id: touch
            objectName: "touch"
            anchors.fill: parent
            hoverEnabled: true
            enabled: button.enabled
            onClicked: button.clicked()
        }
    }
}
