// A button of the editor's top bar: a face the size of the button with a centred label and a
// touch area over it. Text buttons are as wide as their measured label plus 16 px on each side;
// the gear sets its own width. The faces, in every theme:
//
//   outlined (File, View, Assistant)  transparent, white 0x14 under the pointer, white 0x22 border
//   plain (gear)                      the same without border; its glyph brightens under the pointer
//   accent (Export)                   the accent, its bright form under the pointer
//
// A press hands the keyboard focus back to the editor (AppShellState.focus_request).
import QtQuick
import Velmora.Ui

Item {
    id: button

    property string text: ""
    property bool outlined: true
    property bool accent: false
    // The gear's glyph is secondary text that turns primary under the pointer.
    property bool dim_label: false
    readonly property bool hovered: touch.containsMouse
    readonly property alias label: label

    signal clicked()

    implicitWidth: Math.ceil(label.implicitWidth) + 2 * ThemeState.palette.space_16
    implicitHeight: 26

    Rectangle {
        id: face
        anchors.fill: parent
        radius: ThemeState.palette.radius_small
        border.width: button.outlined ? 1 : 0
        border.color: "#22ffffff"
        color: button.accent ? (button.hovered ? ThemeState.palette.accent_bright : ThemeState.palette.accent)
                             : (button.hovered ? "#14ffffff" : "transparent")
    }

    ThemedText {
        id: label
        anchors.fill: parent
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text_style: ThemeState.palette.text_label
        color: button.accent ? ThemeState.palette.accent_contrast
             : button.dim_label && !button.hovered ? ThemeState.palette.text_secondary
             : ThemeState.palette.text_primary
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        onPressed: AppShellState.focus_request = AppShellState.focus_request + 1
        onClicked: button.clicked()
    }
}
