// Two knobs on the top edge of a selected audio clip: the left one at the end of the fade-in, the
// right one at the start of the fade-out. Dragging a knob previews the fade on the clip block (through
// the clip block's fade_drag_mode and fade_drag_delta); the release commits both fade lengths as an
// audio edit of the clip.
import QtQuick
import Velmora.Ui

Item {
    id: handles

    property var clip_block: parent
    readonly property real fade_out_knob_x: clip_block ? clip_block.block_width - clip_block.live_fade_out_px - 7 : -7
    readonly property alias fade_in_knob: fade_in_knob
    readonly property alias fade_out_knob: fade_out_knob

    width: clip_block ? clip_block.block_width : 0
    height: clip_block ? clip_block.block_height : 0

    function press(side) {
        AppShellState.focus_request = AppShellState.focus_request + 1;
        if (!clip_block)
            return;
        clip_block.fade_drag_mode = side;
        clip_block.fade_drag_delta = 0;
    }

    function move(side, delta) {
        if (clip_block && clip_block.fade_drag_mode === side)
            clip_block.fade_drag_delta = delta;
    }

    function release(side) {
        if (!clip_block || clip_block.fade_drag_mode !== side)
            return;
        const row = clip_block.row;
        const boundary = side === 1 ? clip_block.live_fade_in_px : clip_block.live_fade_out_px;
        const seconds = TimelineGeometry.fade_seconds(boundary, clip_block.block_width, clip_block.duration_seconds);
        if (row && seconds >= 0) {
            if (side === 1)
                InspectorState.set_clip_audio_from_timeline(row.id, seconds, row.fade_out);
            else
                InspectorState.set_clip_audio_from_timeline(row.id, row.fade_in, seconds);
        }
        clip_block.fade_drag_mode = 0;
        clip_block.fade_drag_delta = 0;
    }

    component Knob: Item {
        id: knob

        property int side: 1
        readonly property alias area: knob_area

        y: 1
        width: 14
        height: 14

        Rectangle {
            x: 3
            y: 3
            width: 8
            height: 8
            radius: 4
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 160 / 255)
            color: knob_area.containsMouse || (handles.clip_block && handles.clip_block.fade_drag_mode === knob.side)
                   ? ThemeState.palette.accent : "#FFFFFF"
        }

        MouseArea {
            id: knob_area

            property real pressed_x: 0

            anchors.fill: parent
            enabled: !(handles.clip_block && handles.clip_block.track_locked)
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            acceptedButtons: Qt.LeftButton
            // The knob follows the drag, so the travel is measured where nothing moves: in the
            // handles' own coordinates (in the knob's it would count the knob's own motion back).
            onPressed: mouse => {
                pressed_x = mapToItem(handles, mouse.x, 0).x;
                handles.press(knob.side);
            }
            onPositionChanged: mouse => handles.move(knob.side, mapToItem(handles, mouse.x, 0).x - pressed_x)
            onReleased: handles.release(knob.side)
        }
    }

    Knob {
        id: fade_in_knob

        objectName: "fade_in_knob"
        side: 1
        x: handles.clip_block ? handles.clip_block.live_fade_in_px - 7 : -7
    }

    Knob {
        id: fade_out_knob

        objectName: "fade_out_knob"
        side: 2
        x: handles.fade_out_knob_x
    }
}
