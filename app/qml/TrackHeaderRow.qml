// The header of one track in the header column: its name, the flag toggles its kind has (an audio
// track "M" muted and "V" ducking source, every other kind "V" shown, highlighted while hidden)
// and the "L" lock. A left drag of a header other than the main track's moves the track (the
// header dims to 0.55 while dragged and the release sends the slot under its centre); a right
// press opens the track menu with "Rename track…" and, except on the main track, "Delete track".
// Every change goes out through ProjectState's callbacks and shows when the project comes back.
import QtQuick
import Velmora.Ui

Item {
    id: header

    // The TimelineTrackRow and its display index (0 = top).
    required property var track
    required property int display_index
    property real row_height: 60
    property real row_gap: ThemeState.palette.space_8
    property int track_count: 0

    readonly property string track_id: track ? track.id : ""
    readonly property string track_name: track ? track.name : ""
    readonly property bool audio: track ? track.kind === 1 : false
    readonly property bool main: track ? track.main : false
    readonly property bool dragged: track_id !== "" && TimelineViewport.reorder_track_id === track_id

    // Pointer y inside the row at the last left press: the origin of the drag offset.
    property real press_y: 0
    // The text the rename popup edits; follows the name until something writes it.
    property string rename_text: track_name
    property var menu: null
    property var rename_popup: null
    readonly property alias row_area: row_area
    readonly property alias lock_toggle: lock_toggle

    // Lock last; the toggles the kind has before it.
    readonly property int toggle_count: audio ? 3 : 2
    readonly property real toggles_width: toggle_count * 18 + (toggle_count - 1) * 2

    height: row_height
    opacity: dragged ? 0.55 : 1

    function set_flag(flag, value) {
        ProjectState.set_track_flag(track_id, flag, value);
    }

    function start_drag(y) {
        press_y = y;
        TimelineViewport.reorder_track_id = track_id;
        TimelineViewport.reorder_from_index = display_index;
        TimelineViewport.reorder_dy = 0;
    }

    function drop() {
        const n = ProjectState.timeline.tracks.length;
        const target = TimelineGeometry.track_drop_index(TimelineViewport.reorder_from_index, TimelineViewport.reorder_dy,
                                                         row_height, row_gap, n);
        TimelineActions.track_drop_index = target;
        // The project counts tracks from the other end.
        TimelineActions.track_drop_model_index = Math.max(n - 1 - target, 0);
        ProjectState.move_track(TimelineViewport.reorder_track_id, TimelineActions.track_drop_model_index);
        TimelineViewport.reorder_track_id = "";
        TimelineViewport.reorder_dy = 0;
    }

    function open_menu() {
        const made = menu_component.createObject(header, { owner: header });
        close_menu();
        menu = made;
        made.open();
    }

    function close_menu() {
        const open = menu;
        menu = null;
        if (open)
            open.close();
    }

    function open_rename() {
        const made = rename_component.createObject(header, { owner: header });
        close_rename();
        rename_popup = made;
        made.open();
    }

    function close_rename() {
        const open = rename_popup;
        rename_popup = null;
        if (open)
            open.close();
    }

    // Enter or "Rename": control and bidirectional formatting characters are dropped and an
    // empty name is refused (nothing is sent); the popup closes either way.
    function commit_rename() {
        const name = TimelineState.name_to_commit(rename_text);
        if (name !== "")
            ProjectState.set_track_name(track_id, name);
        close_rename();
        AppShellState.focus_request = AppShellState.focus_request + 1;
    }

    function cancel_rename() {
        rename_text = track_name;
        close_rename();
        AppShellState.focus_request = AppShellState.focus_request + 1;
    }

    Rectangle {
        anchors.fill: parent
        color: ThemeState.palette.surface_raised
    }

    MouseArea {
        id: row_area

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        // The header column must not take the drag over as a flick.
        preventStealing: true
        onPressed: mouse => {
            if (mouse.button === Qt.LeftButton && !header.main)
                header.start_drag(mouse.y);
            else if (mouse.button === Qt.RightButton)
                header.open_menu();
        }
        onPositionChanged: mouse => {
            if (pressed && header.dragged)
                TimelineViewport.reorder_dy = mouse.y - header.press_y;
        }
        onReleased: {
            if (header.dragged)
                header.drop();
        }
    }

    ThemedText {
        x: ThemeState.palette.space_8
        y: ThemeState.palette.space_4
        width: Math.max(toggles.x - 2 - x, 0)
        height: Math.max(header.row_height - 2 * ThemeState.palette.space_4, 0)
        text: header.track_name
        text_style: ({ size: 11, weight: Font.Normal, italic: false })
        color: header.main ? ThemeState.palette.accent
                           : header.track && header.track.enabled ? ThemeState.palette.text_primary
                                                                  : ThemeState.palette.text_secondary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Row {
        id: toggles

        x: header.width - ThemeState.palette.space_4 - header.toggles_width
        y: ThemeState.palette.space_4
        spacing: 2

        Loader {
            objectName: "enabled_toggle"
            active: !header.audio
            visible: active
            sourceComponent: TrackFlagToggle {
                label: "V"
                // Highlighted while the track is hidden.
                active: !header.track.enabled
                onClicked: header.set_flag("enabled", !header.track.enabled)
            }
        }

        Loader {
            objectName: "muted_toggle"
            active: header.audio
            visible: active
            sourceComponent: TrackFlagToggle {
                label: "M"
                active: header.track.muted
                onClicked: header.set_flag("muted", !header.track.muted)
            }
        }

        Loader {
            objectName: "duck_toggle"
            active: header.audio
            visible: active
            sourceComponent: TrackFlagToggle {
                label: "V"
                active: header.track.duck_source
                onClicked: header.set_flag("duck-source", !header.track.duck_source)
            }
        }

        TrackFlagToggle {
            id: lock_toggle

            label: "L"
            active: header.track ? header.track.locked : false
            onClicked: header.set_flag("locked", !header.track.locked)
        }
    }

    Component {
        id: menu_component

        TrackContextMenu {
            id: made

            onClosed: {
                if (header.menu === made)
                    header.menu = null;
                made.destroy();
            }
        }
    }

    Component {
        id: rename_component

        TrackRenamePopup {
            id: made

            onClosed: {
                if (header.rename_popup === made)
                    header.rename_popup = null;
                made.destroy();
            }
        }
    }
}
