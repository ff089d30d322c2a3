// The single-line text field of the settings pages: a rounded frame whose fill and border follow
// the pointer and the keyboard focus (120 ms), holding the shared text field in monospace with
// the theme's inset. A click anywhere on the frame focuses the text. Bind `text` to a global and
// write the global back in `text_edited`; nothing is checked or trimmed here.
//
//   SettingsTextField {
//       text: CacheSettingsState.ai_model
//       onText_edited: CacheSettingsState.ai_model = text
//   }
import QtQuick
import Velmora.Ui

Item {
    id: field

    property alias text: input_field.text
    property alias placeholder: input_field.placeholder
    property alias accessible_name: input_field.accessible_name
    property alias password: input_field.password
    readonly property alias has_focus: input_field.has_focus
    readonly property alias input: input_field.input
    readonly property real inner_width: Math.max(0, width - 2 * ThemeState.palette.space_8)

    signal text_edited()
    signal accepted()

    readonly property bool hovered: touch.containsMouse
    readonly property color accent: ThemeState.palette.accent

    implicitWidth: 200
    implicitHeight: 28
    opacity: enabled ? 1.0 : 0.55

    Rectangle {
        id: frame

        anchors.fill: parent
        radius: ThemeState.palette.radius_small
        border.width: 1
        border.color: field.has_focus ? field.accent : "#14ffffff"
        color: field.has_focus ? "#202020" : field.hovered && field.enabled ? "#1e1e1e" : "#1a1a1a"

        Behavior on color {
            ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
        Behavior on border.color {
            ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    MouseArea {
        id: touch

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.IBeamCursor
        onPressed: input_field.input.forceActiveFocus()
    }

    ThemedTextField {
        id: input_field

        x: ThemeState.palette.space_8
        width: field.inner_width
        height: 28
        mono: true
        selection_color: Qt.rgba(field.accent.r, field.accent.g, field.accent.b, 84 / 255)
        selected_text_color: ThemeState.palette.text_primary
        onText_edited: field.text_edited()
        onAccepted: field.accepted()
    }
}
