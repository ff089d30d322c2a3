// The program's one window: 1280 × 800 to begin with, titled "Velmora", drawn without the
// system frame (the launch screen and the editor have their own title bars). It shows exactly one
// of the launch screen and the editor, the dialogs above them, and carries the keys that no
// focused element took.
//
//   content area, bottom to top:
//     key handler: the launch screen, or the editor; the settings dialog over them
//     the library and transition drag ghosts (while not over the timeline)
//     the file-drop overlay (while not over the timeline)
//     the export dialog
//     (the canvas settings dialog joins here)
//     the relink dialog, the remove-media dialog, the error dialog
import QtQuick
import QtQuick.Window
import Velmora.Ui

Window {
    id: app_window

    // The panel sizes the editor's resize handles change; they live here so they survive while
    // the panels are rebuilt, and start afresh with every run.
    property real library_width: 350
    property real inspector_width: 350
    property real assistant_width: 350
    property real timeline_height: 400

    readonly property bool editor_shown: !AppShellState.launch_visible
    readonly property int focus_request: AppShellState.focus_request
    readonly property int playhead_tick: TimelineState.playhead
    readonly property int timeline_revision: ProjectState.projection_revision
    readonly property int project_generation: ProjectState.project_generation
    readonly property real window_width: width

    title: "Velmora"
    width: 1280
    height: 800
    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
    color: AppShellState.preview_maximized ? ThemeState.palette.surface_popup : ThemeState.palette.surface_card

    // Opening a project maximises the window; returning to the launch screen restores it.
    onEditor_shownChanged: WindowChrome.set_window_maximized(editor_shown)
    // Any part of the UI gives the keys back to the window by raising the focus counter.
    onFocus_requestChanged: key_handler.forceActiveFocus()
    onPlayhead_tickChanged: ProjectState.playhead_moved(playhead_tick)
    onTimeline_revisionChanged: {
        TimelineActions.reconcile_selection();
        // A committed transform gesture is on the published timeline now: its live override goes.
        if (DropTargetState.gesture_awaiting_publish) {
            DropTargetState.gesture_active = false;
            DropTargetState.gesture_awaiting_publish = false;
        }
    }
    // The preview worker opened a project: the editor starts on it stopped at tick 0 with nothing
    // selected or marked, unzoomed, with the relink dialog open exactly when media are missing.
    onProject_generationChanged: {
        AppShellState.launch_visible = false;
        TimelineActions.pause();
        TimelineActions.clear_selection();
        TimelineActions.clear_in_out();
        TimelineActions.seek_to_start();
        DropTargetState.preview_zoom = 1.0;
        DropTargetState.preview_pan_x = 0;
        DropTargetState.preview_pan_y = 0;
        AssistantState.send_project_rules();
        AppShellState.relink_dialog_open = ProjectState.missing_media_count > 0;
    }

    // Playback: every 8 ms while playing, the playhead follows the playback clock.
    Timer {
        id: playback_timer
        interval: 8
        repeat: true
        running: TimelineState.playing
        onTriggered: TimelineActions.advance_playback()
    }

    // The window's close button of the window system: the same as the title bar's.
    onClosing: (close) => {
        close.accepted = false;
        WindowChrome.close();
    }

    Item {
        id: content_area
        anchors.fill: parent

        FocusScope {
            id: key_handler
            objectName: "key_handler"
            anchors.fill: parent
            focus: true
            activeFocusOnTab: true

            // The editor's shortcuts: the keys no focused element took (shortcut_table.hpp).
            Keys.onPressed: (event) => event.accepted = AppShellState.handle_shortcut(event.key, event.modifiers)

            Loader {
                id: launch_host
                objectName: "launch_host"
                anchors.fill: parent
                active: AppShellState.launch_visible
                source: "LaunchScreen.qml"
            }

            Loader {
                id: editor_host
                objectName: "editor_host"
                anchors.fill: parent
                active: !AppShellState.launch_visible && !AppShellState.preview_maximized
                sourceComponent: EditorBody { panel_sizes: app_window }
            }

            // Over the launch screen or the editor and inside the key handler, so the keys the
            // dialog does not use (Escape among them) reach the window's own.
            Loader {
                id: settings_host
                objectName: "settings_host"
                anchors.fill: parent
                active: AppShellState.settings_dialog_open
                source: "SettingsDialog.qml"
            }
        }

        Loader {
            objectName: "library_drag_ghost_host"
            active: AppShellState.library_drag_active && !AppShellState.library_drag_over_timeline
            sourceComponent: LibraryDragGhost {}
        }
        Loader {
            objectName: "transition_drag_ghost_host"
            active: AppShellState.transition_drag_active && !AppShellState.transition_drag_over_timeline
            sourceComponent: LibraryDragGhost { transition: true }
        }
        Loader {
            objectName: "file_drop_overlay_host"
            anchors.fill: parent
            active: AppShellState.file_drag_active && !AppShellState.file_drag_over_timeline
            sourceComponent: FileDropOverlay {}
        }

        // Each dialog exists exactly while its flag is set: a reopened dialog starts afresh.
        Loader {
            id: export_host
            objectName: "export_host"
            anchors.fill: parent
            active: AppShellState.export_dialog_open
            sourceComponent: ExportDialog {}
            onLoaded: item.start_up()
        }

        Loader {
            id: relink_host
            objectName: "relink_host"
            anchors.fill: parent
            active: AppShellState.relink_dialog_open
            sourceComponent: RelinkDialog {}
        }

        Loader {
            id: remove_media_host
            objectName: "remove_media_host"
            anchors.fill: parent
            active: AppShellState.confirm_delete_media_open
            sourceComponent: RemoveMediaDialog {}
        }

        Loader {
            id: error_host
            objectName: "error_host"
            anchors.fill: parent
            active: ProjectState.project_message !== ""
            focus: active
            onLoaded: item.forceActiveFocus()
            onActiveChanged: if (!active) key_handler.forceActiveFocus()
            source: "ErrorDialog.qml"
        }
    }

    // Without a system frame the window is resized from its edges.
    component ResizeEdge: MouseArea {
        required property int edges
        enabled: app_window.visibility === Window.Windowed
        cursorShape: edges === (Qt.LeftEdge | Qt.TopEdge) || edges === (Qt.RightEdge | Qt.BottomEdge) ? Qt.SizeFDiagCursor
                   : edges === (Qt.RightEdge | Qt.TopEdge) || edges === (Qt.LeftEdge | Qt.BottomEdge) ? Qt.SizeBDiagCursor
                   : (edges & (Qt.LeftEdge | Qt.RightEdge)) !== 0 ? Qt.SizeHorCursor : Qt.SizeVerCursor
        onPressed: app_window.startSystemResize(edges)
    }
    readonly property real edge: 4
    ResizeEdge { edges: Qt.TopEdge; x: edge; width: parent.width - 2 * edge; height: edge }
    ResizeEdge { edges: Qt.BottomEdge; x: edge; y: parent.height - edge; width: parent.width - 2 * edge; height: edge }
    ResizeEdge { edges: Qt.LeftEdge; y: edge; width: edge; height: parent.height - 2 * edge }
    ResizeEdge { edges: Qt.RightEdge; x: parent.width - edge; y: edge; width: edge; height: parent.height - 2 * edge }
    ResizeEdge { edges: Qt.LeftEdge | Qt.TopEdge; width: edge; height: edge }
    ResizeEdge { edges: Qt.RightEdge | Qt.TopEdge; x: parent.width - edge; width: edge; height: edge }
    ResizeEdge { edges: Qt.LeftEdge | Qt.BottomEdge; y: parent.height - edge; width: edge; height: edge }
    ResizeEdge { edges: Qt.RightEdge | Qt.BottomEdge; x: parent.width - edge; y: parent.height - edge; width: edge; height: edge }
}
