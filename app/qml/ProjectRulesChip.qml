// The project rules chip: "Project rules", with a leading "●" while the open project has rules.
// A click opens the rules dialog with the stored rules, or closes it and hands the keys back.
import QtQuick
import Velmora.Ui

Item {
    id: chip

    // The panel's dialog state.
    property bool dialog_open: false
    signal open_dialog(string rules)
    signal close_dialog()

    readonly property bool hovered: touch.containsMouse

    width: label.implicitWidth
    height: label.implicitHeight

    ThemedText {
        id: label
        text: ProjectState.project_rules !== "" ? "\u25CF Project rules" : "Project rules"
        color: chip.hovered ? ThemeState.palette.text_primary : ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_small
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (chip.dialog_open)
                chip.close_dialog();
            else
                chip.open_dialog(ProjectState.project_rules);
        }
    }
}
