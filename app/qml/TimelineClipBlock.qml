// One clip on its lane: a block in its track's colour from the clip's start, as long as the clip
// at the current zoom. A left press selects the clip (with its linked partners while Link is on),
// a shift press adds or removes it, and a press on one of several selected clips keeps the
// selection and makes that clip the primary one; a right press selects the same way.
import QtQuick
import Velmora.Ui

Rectangle {
    id: block

    // Inputs from the lane.
    property var row: null  // TimelineClipRow
    property string track_id: ""
    property color track_color: "transparent"
    property bool track_enabled: true
    property int track_kind: 0
    property bool track_locked: false
    property int track_index: 0
    property real pixels_per_tick: TimelineState.zoom

    readonly property string clip_id: row ? row.id : ""
    readonly property real block_x: row ? row.start_tick * pixels_per_tick : 0
    readonly property real block_width: row ? pixels_per_tick * row.duration_ticks : 0
    readonly property bool selected: TimelineGeometryAux.selection_contains(TimelineState.selected_ids, clip_id)
    readonly property bool is_drag_source: TimelineViewport.move_target_track_id === track_id
                                           && TimelineViewport.move_clip_id === clip_id && clip_id !== ""
    readonly property bool is_trim_target: TimelineViewport.trim_track_id === track_id
                                           && TimelineViewport.trim_clip_id === clip_id && clip_id !== ""
    readonly property bool group_ghost: selected && ((TimelineViewport.move_group && TimelineViewport.move_clip_id !== "")
                                                     || TimelineViewport.trim_clip_id !== "")
    readonly property bool dimmed: is_drag_source || is_trim_target || group_ghost || !track_enabled
    readonly property alias body_area: body_area

    x: block_x
    width: block_width
    // Dimmed blocks keep their colour at alpha 0.35 (byte 89).
    color: dimmed ? Qt.rgba(track_color.r, track_color.g, track_color.b, 89 / 255) : track_color
    radius: block_width >= 4096 ? 0 : ThemeState.palette.clip_radius
    Accessible.role: Accessible.Button
    Accessible.name: row ? row.label : ""

    function select_this() {
        TimelineState.set_selection(TimelineGeometryAux.select_clip(ProjectState.timeline, track_id, clip_id,
                                                                    TimelineState.linkage_enabled));
    }

    function press(button, modifiers) {
        AppShellState.focus_request = AppShellState.focus_request + 1;
        const several = selected && TimelineState.selected_ids.length > 1;
        if (button === Qt.LeftButton && (modifiers & Qt.ShiftModifier)) {
            TimelineState.set_selection(TimelineGeometryAux.toggle_clip(ProjectState.timeline, TimelineState.selected_ids,
                                                                        track_id, clip_id, TimelineState.linkage_enabled));
        } else if (several) {
            TimelineState.selected_track_id = track_id;
            TimelineState.selected_clip_id = clip_id;
        } else if (button === Qt.LeftButton || !selected) {
            select_this();
        }
    }

    Item {
        id: content

        anchors.fill: parent
        clip: true

        MouseArea {
            id: body_area

            anchors.fill: parent
            enabled: !block.track_locked
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => block.press(mouse.button, mouse.modifiers)
        }
    }
}
