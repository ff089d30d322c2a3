// The text button of the assistant's cards: the shared text button's look (an accent button such
// as "Run", "Apply" or "Save", or a quiet outlined one such as "Decline", "Discard" or "Cancel").
// A button that is `keyboard_reachable` also takes focus by Tab, runs on Return, Enter or Space,
// shows a focus ring and is exposed as a button to screen readers.
import QtQuick
import Velmora.Ui

SettingsButton {
    id: button

    property bool keyboard_reachable: false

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
