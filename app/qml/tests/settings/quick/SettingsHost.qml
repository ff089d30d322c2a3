// The main window's part for the settings dialog: the dialog exists while
// AppShellState.settings_dialog_open is true and covers the whole area.
import QtQuick
import Velmora.Ui

Item {
    id: host

    readonly property alias loader: loader
    readonly property var dialog: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        active: AppShellState.settings_dialog_open
        sourceComponent: SettingsDialog {}
    }
}
