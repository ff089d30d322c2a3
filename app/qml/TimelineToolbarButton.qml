// One text button of the timeline toolbar, 24 px high and 8 px wider than its caption on each
// side. Three kinds: plain (always active), gated (dimmed to 0.35 and deaf while `enabled_flag`
// is false) and toggle (accent tint at alpha 0.2, a 1 px accent border and an accent caption
// while `on`). Hovering an active button shows a white veil at alpha 20, except on a lit toggle.
// A click only raises `clicked`; the toolbar runs the action.
import QtQuick
import Velmora.Ui

Item {
    id: button

    enum Kind { Plain, Gated, Toggle }

    property string caption: ""
    property int kind: TimelineToolbarButton.Kind.Plain
    property bool enabled_flag: true
    property bool on: false

    readonly property bool active: kind !== TimelineToolbarButton.Kind.Gated || enabled_flag
    readonly property bool lit: kind === TimelineToolbarButton.Kind.Toggle && on
    readonly property bool hovered: area.containsMouse
    readonly property color accent: ThemeState.palette.accent
    readonly property real button_width: Math.ceil(label.implicitWidth) + 2 * ThemeState.palette.space_8
    readonly property alias area: area
    readonly property alias surface: surface

    signal clicked()

    width: button_width
    height: ThemeState.palette.bar_height - 2 * ThemeState.palette.space_8
    opacity: active ? 1 : 0.35

    Rectangle {
        id: surface

        anchors.fill: parent
        radius: ThemeState.palette.radius_small
        border.width: button.lit ? 1 : 0
        border.color: button.accent
        color: button.lit ? Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 51 / 255)
                          : button.hovered && button.active ? Qt.rgba(1, 1, 1, 20 / 255) : "transparent"

        ThemedText {
            id: label

            anchors.fill: parent
            text: button.caption
            text_style: ThemeState.palette.text_label
            color: button.lit ? button.accent : ThemeState.palette.text_primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        MouseArea {
            id: area

            anchors.fill: parent
            enabled: button.active
            hoverEnabled: true
            onClicked: button.clicked()
        }
    }
}
