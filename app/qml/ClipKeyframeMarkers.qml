// The keyframe marks of a selected clip: a diamond at each tick where the clip has keyframes.
// A left drag moves the keyframes of that tick (the clip block shows where they would land and the
// mark hides meanwhile); a right press removes them, and the clip block says how to undo that.
import QtQuick
import Velmora.Ui

Item {
    id: markers

    property var clip_block: parent
    readonly property var ticks: clip_block && clip_block.row ? InspectorSecondaryState.keyframe_ticks(clip_block.row) : []

    width: clip_block ? clip_block.block_width : 0
    height: clip_block ? clip_block.block_height : 0

    Repeater {
        model: markers.ticks

        Item {
            id: marker

            required property int modelData
            readonly property int tick: modelData
            readonly property bool is_dragged: markers.clip_block ? markers.clip_block.dragged_keyframe_tick === tick : false
            readonly property real marker_x: markers.clip_block && markers.clip_block.row
                                             ? (tick - markers.clip_block.row.start_tick) * markers.clip_block.pixels_per_tick - 7 : -7

            objectName: "keyframe_marker"
            x: marker_x
            y: markers.clip_block ? (markers.clip_block.block_height - 14) * 0.5 : -7
            width: 14
            height: 14

            Item {
                width: 0
                height: 0
                clip: marker.is_dragged

                Rectangle {
                    x: 2.5
                    y: 2.5
                    width: 9
                    height: 9
                    rotation: 45
                    scale: Math.SQRT1_2
                    color: ThemeState.palette.accent
                    border.width: 1
                    border.color: area.containsMouse ? "#FFFFFF" : Qt.rgba(0, 0, 0, 160 / 255)
                }
            }

            MouseArea {
                id: area

                property real pressed_x: 0

                anchors.fill: parent
                enabled: !(markers.clip_block && markers.clip_block.track_locked)
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: mouse => {
                    AppShellState.focus_request = AppShellState.focus_request + 1;
                    const clip_block = markers.clip_block;
                    if (mouse.button === Qt.RightButton) {
                        InspectorSecondaryState.remove_keyframes(clip_block && clip_block.row ? clip_block.row.id : "", marker.tick);
                        if (clip_block)
                            clip_block.show_hint("Keyframes removed. Press Ctrl+Z to undo.");
                        return;
                    }
                    if (!clip_block)
                        return;
                    pressed_x = mouse.x;
                    clip_block.dragged_keyframe_tick = marker.tick;
                    clip_block.keyframe_drag_delta = 0;
                }
                onPositionChanged: mouse => {
                    if (marker.is_dragged)
                        markers.clip_block.keyframe_drag_delta = mouse.x - pressed_x;
                }
                onReleased: mouse => {
                    const clip_block = markers.clip_block;
                    if (mouse.button !== Qt.LeftButton || !clip_block || !marker.is_dragged)
                        return;
                    const to = clip_block.keyframe_drop_tick;
                    if (Math.abs(to - marker.tick) > 1e-6)
                        InspectorSecondaryState.retime_keyframes(clip_block.row.id, marker.tick, to);
                    clip_block.dragged_keyframe_tick = -1;
                    clip_block.keyframe_drag_delta = 0;
                }
            }
        }
    }
}
