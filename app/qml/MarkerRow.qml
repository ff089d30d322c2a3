// One marker on the ruler: a 6 × 10 px tab in the marker's colour centred on its tick, its name
// beside it, and a hit area 8 px either side of the tick over the ruler's height. A click moves
// the playhead to the marker (not past the sequence end); a left drag of more than 3 px moves it,
// snapping like the ruler, while the ruler shows a ghost at the drop tick; a right press removes
// it; a double-click opens the marker popup. Edits go out through TimelineState's callbacks and
// come back with the next published timeline.
import QtQuick
import Velmora.Ui

Item {
    id: row

    // The TimelineRuler holding the drag state and the popup.
    required property var owner
    // The TimelineMarkerRow.
    required property var marker
    readonly property string marker_id: marker ? marker.id : ""
    readonly property int tick: marker ? marker.tick : 0
    readonly property string name: marker ? marker.name : ""
    readonly property string color_key: marker ? marker.color_name : ""
    readonly property color marker_color: marker ? marker.color : "transparent"

    property bool drag_moved: false
    property real press_x: 0
    readonly property alias hit_area: hit_area

    // Hidden while it is the marker being dragged (the ruler's ghost stands in for it). The row
    // has no size, so clipping hides it; unlike `visible`, clipping keeps the drag's pointer grab.
    readonly property bool shown: !(owner.marker_drag_active && owner.marker_drag_id === marker_id)

    x: tick * TimelineState.zoom + TimelineViewport.scroll_x
    width: 0
    height: owner.height
    clip: !shown

    Rectangle {
        x: -3
        y: 2
        width: 6
        height: 10
        radius: 1
        color: row.marker_color
    }

    Loader {
        x: 5
        y: 1
        active: row.name !== ""
        sourceComponent: ThemedText {
            text: row.name
            color: row.marker_color
            text_style: ThemeState.palette.text_small
        }
    }

    MouseArea {
        id: hit_area

        x: -8
        width: 16
        height: row.height
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor

        onPressed: mouse => {
            AppShellState.focus_request = AppShellState.focus_request + 1;
            row.press_x = mouse.x;
            row.drag_moved = false;
            if (mouse.button === Qt.LeftButton) {
                row.owner.marker_drag_id = row.marker_id;
                row.owner.marker_drag_tick = row.tick;
                row.owner.marker_drag_active = false;
            } else if (mouse.button === Qt.RightButton && row.marker_id !== "") {
                TimelineState.remove_marker(row.marker_id);
            }
        }
        onPositionChanged: mouse => {
            if (!(pressedButtons & Qt.LeftButton) || row.owner.marker_drag_id !== row.marker_id)
                return;
            // Only horizontal travel counts.
            if (Math.abs(mouse.x - row.press_x) > 3) {
                row.drag_moved = true;
                row.owner.marker_drag_active = true;
            }
            if (row.owner.marker_drag_active) {
                const raw = TimelineInteraction.ruler_tick(row.x - 8 + mouse.x, TimelineViewport.scroll_x, TimelineState.zoom);
                row.owner.marker_drag_tick = row.owner.snapped_tick(raw);
            }
        }
        onReleased: mouse => {
            if (mouse.button !== Qt.LeftButton)
                return;
            if (row.owner.marker_drag_active) {
                TimelineActions.update_marker(row.marker_id, row.owner.marker_drag_tick, row.name, row.color_key);
                row.owner.marker_drag_id = "";
                row.owner.marker_drag_active = false;
            } else if (!row.drag_moved) {
                const end_tick = Math.max(SequenceMetrics.measure(ProjectState.timeline).end_tick, 0);
                TimelineState.playhead = Math.max(0, Math.min(row.tick, end_tick));
            }
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                row.owner.open_marker_popup(row.marker_id, row.tick, row.name, row.color_key);
        }
    }
}
