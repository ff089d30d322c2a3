// The clip menu that a right press on a clip block opens at the pointer: Copy, Duplicate and
// Delete always, and Split at playhead, Ripple delete, Reverse / Play forward, Extract audio and
// Unlink while they apply. The menu remembers the selection it was opened with, and a chosen
// command acts on that selection even if the selection changed while the menu was open.
import QtQuick
import QtQuick.Controls.Basic as Controls
import Qt5Compat.GraphicalEffects
import Velmora.Ui

Controls.Popup {
    id: menu

    property var clip_block: null  // the clip block that opened the menu
    property real menu_x: clip_block ? clip_block.menu_x : 0
    property real menu_y: clip_block ? clip_block.menu_y : 0
    readonly property var row: clip_block && clip_block.row ? clip_block.row : null
    readonly property real row_width: width - 2 * ThemeState.palette.space_4
    // The selection when the menu opened: the clip block's clip is its primary clip.
    property var opened_ids: []
    property string opened_track_id: ""
    property string opened_clip_id: ""

    readonly property bool can_split: row !== null && row.start_tick < TimelineState.playhead
                                      && TimelineState.playhead < row.start_tick + row.duration_ticks
    readonly property bool can_ripple_delete: row !== null && row.can_ripple_delete
    readonly property bool can_reverse: row !== null && row.can_reverse && opened_clip_id === row.id
    readonly property bool can_extract_audio: row !== null && clip_block.track_kind === 0 && row.audio_extractable
                                              && opened_clip_id === row.id
    readonly property bool can_unlink: TimelineGeometryAux.has_linked_clips(ProjectState.timeline, opened_ids)

    signal copy
    signal duplicate
    signal delete_clips  // "delete" is a reserved word in QML

    x: menu_x
    y: menu_y
    width: 184
    height: rows.implicitHeight
    padding: 0
    closePolicy: Controls.Popup.CloseOnPressOutside
    onClosed: destroy()

    // The selection the menu was opened for comes back before any command runs.
    function restore_selection() {
        if (TimelineState.selected_clip_id === opened_clip_id && TimelineState.selected_track_id === opened_track_id
                && JSON.stringify(TimelineState.selected_ids) === JSON.stringify(opened_ids))
            return;
        TimelineState.selected_ids = opened_ids;
        TimelineState.selected_track_id = opened_track_id;
        TimelineState.selected_clip_id = opened_clip_id;
    }

    function run(command) {
        restore_selection();
        command();
        close();
    }

    onCopy: run(() => TimelineActions.copy_selection())
    onDuplicate: run(() => TimelineActions.duplicate_selection())
    onDelete_clips: run(() => TimelineActions.delete_selection())

    Component.onCompleted: {
        opened_ids = TimelineState.selected_ids;
        opened_track_id = TimelineState.selected_track_id;
        opened_clip_id = TimelineState.selected_clip_id;
    }

    background: Item {
        Rectangle {
            id: shadow_source

            anchors.fill: parent
            radius: ThemeState.palette.radius_medium
            color: Qt.rgba(0, 0, 0, 128 / 255)
            visible: false
        }

        DropShadow {
            anchors.fill: shadow_source
            source: shadow_source
            verticalOffset: 6
            radius: 24
            samples: 49
            color: Qt.rgba(0, 0, 0, 128 / 255)
        }

        Rectangle {
            objectName: "clip_menu_panel"
            anchors.fill: parent
            radius: ThemeState.palette.radius_medium
            color: ThemeState.palette.surface_popup
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 31 / 255)
        }
    }

    contentItem: Column {
        id: rows

        topPadding: ThemeState.palette.space_4
        bottomPadding: ThemeState.palette.space_4
        leftPadding: ThemeState.palette.space_4
        width: menu.width

        TimelineClipMenuEntry {
            objectName: "menu_split"
            visible: menu.can_split
            width: menu.row_width
            label: "Split at playhead"
            onActivated: menu.run(() => TimelineActions.split_at_playhead())
        }
        TimelineClipMenuEntry {
            objectName: "menu_copy"
            width: menu.row_width
            label: "Copy"
            onActivated: menu.copy()
        }
        TimelineClipMenuEntry {
            objectName: "menu_duplicate"
            width: menu.row_width
            label: "Duplicate"
            onActivated: menu.duplicate()
        }
        TimelineClipMenuEntry {
            objectName: "menu_delete"
            width: menu.row_width
            label: "Delete"
            onActivated: menu.delete_clips()
        }
        TimelineClipMenuEntry {
            objectName: "menu_ripple_delete"
            visible: menu.can_ripple_delete
            width: menu.row_width
            label: "Ripple delete"
            onActivated: menu.run(() => TimelineActions.ripple_delete_selection())
        }
        TimelineClipMenuEntry {
            objectName: "menu_reverse"
            visible: menu.can_reverse
            width: menu.row_width
            label: menu.row && menu.row.reversed ? "Play forward" : "Reverse"
            onActivated: menu.run(() => TimelineActions.reverse_selected_clip())
        }
        TimelineClipMenuEntry {
            objectName: "menu_extract_audio"
            visible: menu.can_extract_audio
            width: menu.row_width
            label: "Extract audio"
            onActivated: menu.run(() => TimelineActions.extract_audio_selection())
        }
        TimelineClipMenuEntry {
            objectName: "menu_unlink"
            visible: menu.can_unlink
            width: menu.row_width
            label: "Unlink"
            onActivated: menu.run(() => TimelineActions.unlink_selection())
        }
    }
}
