// The "+  Import" strip at the head of the media page and the audio bin: 42 px high, one
// outlined button 8 px in from the left, as wide as its label plus 16 px on each side. A click
// asks for the import dialog, then hands the keys back to the editor.
import QtQuick
import Velmora.Ui

Item {
    id: strip

    readonly property real button_width: label.implicitWidth + 2 * ThemeState.palette.space_16
    readonly property bool hovered: touch.containsMouse

    signal import_requested()

    implicitWidth: button_width + 2 * ThemeState.palette.space_8
    implicitHeight: 26 + 2 * ThemeState.palette.space_8
    onImport_requested: {
        ProjectState.open_import_dialog();
        AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
    }

    Rectangle {
        id: button
        objectName: "import_button"
        x: ThemeState.palette.space_8
        y: ThemeState.palette.space_8
        width: strip.button_width
        height: 26
        radius: ThemeState.palette.radius_small
        color: strip.hovered ? "#14FFFFFF" : "transparent"
        border.width: 1
        border.color: "#22FFFFFF"

        ThemedText {
            id: label
            width: strip.button_width
            height: 26
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "+  Import"
            text_style: ThemeState.palette.text_label
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            hoverEnabled: true
            onClicked: strip.import_requested()
        }
    }
}
