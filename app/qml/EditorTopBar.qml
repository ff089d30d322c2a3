// The editor's own title bar, 40 px high across the window. Left to right: the brand (badge and
// "Velmora"), the File and View menu buttons, a stretch, the assistant toggle, the settings gear,
// the Export button and the three window buttons. The project's name sits in a 280 × 28 field
// centred on the whole bar, beneath the row's buttons where a narrow window makes them overlap.
// Every part of the bar that no button covers moves the window (drag), maximises or restores it
// (double-click) and gives the keys back to the editor (any press).
//
// The row: 8 px between neighbouring cells, 10 px in from the left edge, the last window button
// flush with the right edge. While the platform draws the window buttons
// (AppShellState.native_window_controls) the bar leaves 78 px free on the left for them, draws
// none of its own and keeps 8 px free on the right.
//
// Labels name what a click will do ("Hide Assistant" while the assistant shows); the View menu's
// titles follow the same flags, so every control of a flag stays consistent.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Velmora.Ui

Rectangle {
    id: bar

    readonly property string project_title: ProjectState.timeline.project_name !== "" ? ProjectState.timeline.project_name
                                                                                       : "Untitled project"
    readonly property string assistant_label: AppShellState.assistant_visible ? "Hide Assistant" : "Assistant"
    readonly property string export_label: ExportDialogState.export_running
                                           ? "Exporting " + export_percent(ExportDialogState.export_progress) + "%"
                                           : "Export"
    readonly property bool own_window_buttons: !AppShellState.native_window_controls
    readonly property alias file_menu: file_menu
    readonly property alias view_menu: view_menu

    // The running export's progress as a whole percentage 0..100; a progress that is not a
    // number counts as done.
    function export_percent(progress) {
        const p = Math.max(isNaN(progress) ? 1 : Math.min(progress, 1), 0);
        return Math.round(p * 100);
    }

    height: ThemeState.palette.bar_height
    color: ThemeState.palette.surface_card

    MouseArea {
        id: drag_area
        objectName: "drag_area"

        property point press_at: Qt.point(0, 0)

        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: (mouse) => {
            press_at = Qt.point(mouse.x, mouse.y);
            AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
        }
        // A move of more than 2 px along either axis (not the distance) starts the window move,
        // so the jitter of a click or double-click never moves the window.
        onPositionChanged: (mouse) => {
            if (Math.abs(mouse.x - press_at.x) > 2 || Math.abs(mouse.y - press_at.y) > 2)
                WindowChrome.start_window_drag();
        }
        onDoubleClicked: WindowChrome.toggle_maximized()
    }

    ProjectNameField {
        id: title_box
        objectName: "project_name_field"
        x: (bar.width - width) / 2
        y: (bar.height - height) / 2
        project_title: bar.project_title
    }

    RowLayout {
        id: bar_row
        objectName: "bar_row"
        anchors.fill: parent
        anchors.leftMargin: bar.own_window_buttons ? ThemeState.palette.space_10 : 78
        anchors.rightMargin: bar.own_window_buttons ? ThemeState.palette.space_none : ThemeState.palette.space_8
        spacing: ThemeState.palette.space_8

        Row {
            id: brand
            objectName: "brand"
            Layout.alignment: Qt.AlignVCenter
            spacing: ThemeState.palette.space_8

            Item {
                id: logo_badge
                width: 18
                height: 18

                Rectangle {
                    id: badge_shape
                    anchors.fill: parent
                    radius: ThemeState.palette.radius_small
                    visible: false
                }
                // 135°: from the top-left corner to the bottom-right one, within the rounded shape.
                LinearGradient {
                    anchors.fill: parent
                    source: badge_shape
                    start: Qt.point(0, 0)
                    end: Qt.point(width, height)
                    gradient: Gradient {
                        GradientStop { position: 0; color: ThemeState.palette.accent }
                        GradientStop { position: 1; color: ThemeState.palette.accent_alt }
                    }
                }
                ThemedText {
                    anchors.fill: parent
                    text: "V"
                    // The monogram keeps this colour in every theme.
                    color: "#0a0a0a"
                    text_style: ThemeState.palette.text_body_strong
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            ThemedText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Velmora"
                text_style: ThemeState.palette.text_body_strong
            }
        }
        Item { Layout.preferredWidth: ThemeState.palette.space_8 }

        TopBarButton {
            id: file_button
            objectName: "file_button"
            text: "File"
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: 26
            onClicked: file_menu.popup(file_button, 0, 26)

            Menu {
                id: file_menu
                objectName: "file_menu"
                MenuItem { text: "New Project"; onTriggered: ProjectState.new_project() }
                MenuItem { text: "Open file…"; onTriggered: ProjectState.import_project_file() }
                MenuSeparator {}
                MenuItem { text: "Save"; onTriggered: ProjectState.save_project(false) }
                MenuSeparator {}
                MenuItem { text: "Canvas Settings…"; onTriggered: AppShellState.canvas_dialog_open = true }
            }
        }
        TopBarButton {
            id: view_button
            objectName: "view_button"
            text: "View"
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: 26
            onClicked: view_menu.popup(view_button, 0, 26)

            Menu {
                id: view_menu
                objectName: "view_menu"
                MenuItem {
                    text: AppShellState.library_visible ? "Hide Library" : "Show Library"
                    onTriggered: AppShellState.library_visible = !AppShellState.library_visible
                }
                MenuItem {
                    text: AppShellState.inspector_visible ? "Hide Inspector" : "Show Inspector"
                    onTriggered: AppShellState.inspector_visible = !AppShellState.inspector_visible
                }
                MenuItem {
                    text: AppShellState.assistant_visible ? "Hide Assistant" : "Show Assistant"
                    onTriggered: AppShellState.assistant_visible = !AppShellState.assistant_visible
                }
                MenuItem {
                    text: AppShellState.timeline_visible ? "Hide Timeline" : "Show Timeline"
                    onTriggered: AppShellState.timeline_visible = !AppShellState.timeline_visible
                }
                MenuSeparator {}
                MenuItem {
                    text: AppShellState.preview_maximized ? "Exit Maximized Preview" : "Maximize Preview"
                    onTriggered: AppShellState.preview_maximized = !AppShellState.preview_maximized
                }
            }
        }

        // The stretch: all free width goes here, so the group from the assistant toggle on stays
        // flush right whatever its labels measure.
        Item { Layout.fillWidth: true }

        TopBarButton {
            objectName: "assistant_button"
            text: bar.assistant_label
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: 26
            onClicked: AppShellState.assistant_visible = !AppShellState.assistant_visible
        }
        Item { Layout.preferredWidth: ThemeState.palette.space_8 }
        TopBarButton {
            objectName: "settings_button"
            text: "⚙"
            outlined: false
            dim_label: true
            Layout.preferredWidth: 28
            Layout.preferredHeight: 26
            onClicked: AppShellState.settings_dialog_open = true
        }
        Item { Layout.preferredWidth: ThemeState.palette.space_8 }
        TopBarButton {
            objectName: "export_button"
            text: bar.export_label
            outlined: false
            accent: true
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: 26
            // Also while an export runs: the dialog then shows its progress.
            onClicked: AppShellState.export_dialog_open = true
        }
        Item { Layout.preferredWidth: ThemeState.palette.space_10 }

        Repeater {
            model: bar.own_window_buttons ? 3 : 0

            WindowControlButton {
                required property int index
                objectName: ["minimize_button", "maximize_button", "close_button"][index]
                Layout.preferredWidth: 44
                Layout.fillHeight: true
                glyph: index === 0 ? "─" : index === 1 ? (WindowChrome.maximized ? "❐" : "□") : "✕"
                is_close: index === 2
                onClicked: {
                    if (index === 0)
                        WindowChrome.minimize();
                    else if (index === 1)
                        WindowChrome.toggle_maximized();
                    else
                        WindowChrome.close();
                }
            }
        }
    }
}
