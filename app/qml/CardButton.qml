// The text button of the assistant's cards: an accent button ("Run", "Apply", "Save") or a quiet
// outlined one ("Decline", "Discard", "Cancel"), 26 px high and as wide as its label plus the
// theme's button padding on each side. Hover colours switch at once; there is no pressed look.
// A button that is `keyboard_reachable` takes focus by Tab, runs on Return, Enter or Space, shows
// a focus ring and is exposed as a button to screen readers.
import QtQuick
import Velmora.Ui

Rectangle {
    id: button

    property string text: ""
    property bool primary: false
    property bool keyboard_reachable: false
    signal clicked()

    readonly property bool hovered: touch.containsMouse

    width: label.implicitWidth + 2 * ThemeState.palette.space_16
    height: 26
    radius: ThemeState.palette.radius_small
    color: primary ? (hovered ? ThemeState.palette.accent_bright : ThemeState.palette.accent)
                   : (hovered ? "#14ffffff" : "#00000000")
    border.width: primary ? 0 : 1
    border.color: "#22ffffff"

    activeFocusOnTab: keyboard_reachable
    Accessible.role: keyboard_reachable ? Accessible.Button : Accessible.NoRole
    Accessible.name: keyboard_reachable ? text : ""
    Accessible.focusable: keyboard_reachable
    Accessible.onPressAction: if (keyboard_reachable) button.clicked()

    Keys.onPressed: event => {
        if (!keyboard_reachable)
            return;
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            button.clicked();
        }
    }

    ThemedText {
        id: label
        width: button.width
        height: 26
        text: button.text
        color: button.primary ? ThemeState.palette.accent_contrast : ThemeState.palette.text_primary
        text_style: ThemeState.palette.text_label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }

    // Where the keyboard is: a ring just outside the button.
    Rectangle {
        objectName: "focus_ring"
        anchors.fill: parent
        anchors.margins: -2
        radius: button.radius + 2
        color: "transparent"
        border.width: 1
        border.color: ThemeState.palette.text_primary
        visible: button.activeFocus
    }
}
