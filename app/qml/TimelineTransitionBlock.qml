// A transition on its lane: a pink chip centred on the cut, as wide as the transition's window at
// the current zoom (never under 18 px) and 62 % of the lane high, with the transition's name. Its
// right edge stretches the window (the pointer's travel counts twice, as the window grows on both
// sides of the cut; at least 1 tick) and commits the new length on release; the "×" removes the
// transition. The chip takes presses over itself so they never reach the clips below.
import QtQuick
import Velmora.Ui

Rectangle {
    id: block

    // The TimelineTransitionRow and the height of its lane (the track height less 5).
    required property var transition
    property real lane_height: 55

    readonly property string clip_id: transition ? transition.clip_id : ""
    readonly property int cut_tick: transition ? transition.cut_tick : 0
    readonly property int row_duration: transition ? transition.duration_ticks : 0
    readonly property real zoom: TimelineState.zoom

    property bool resizing: false
    property int drag_start_duration: 0
    property real drag_start_x: 0
    property int live_duration: 0

    readonly property int duration_ticks: resizing ? live_duration : row_duration
    readonly property real half_width: (duration_ticks / 2) * zoom
    readonly property real block_width: Math.max(2 * half_width, 18)
    readonly property real block_height: 0.62 * lane_height
    readonly property alias resize_area: resize_area
    readonly property alias remove_area: remove_area

    // Halves away from zero.
    function rounded(v) {
        return Math.sign(v) * Math.round(Math.abs(v));
    }

    function resize_moved(window_x) {
        if (!resizing)
            return;
        const travel = rounded((window_x - drag_start_x) * 2 / zoom);
        live_duration = Math.trunc(Math.max(travel + drag_start_duration, 1));
    }

    function resize_ended() {
        if (!resizing)
            return;
        resizing = false;
        if (live_duration !== row_duration)
            EffectsState.set_transition(clip_id, live_duration);
    }

    x: cut_tick * zoom - block_width / 2
    y: (lane_height - block_height) / 2
    width: block_width
    height: block_height
    color: Qt.rgba(0xC8 / 255, 0x4A / 255, 0x8F / 255, 204 / 255)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 102 / 255)
    radius: ThemeState.palette.radius_small

    Item {
        anchors.fill: parent
        clip: true

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor

            ThemedText {
                anchors.fill: parent
                text: block.transition ? block.transition.label : ""
                text_style: ThemeState.palette.text_caption
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }

        Rectangle {
            x: block.block_width - 7
            width: 7
            height: block.block_height
            color: resize_area.containsMouse || block.resizing ? Qt.rgba(1, 1, 1, 85 / 255) : "transparent"

            MouseArea {
                id: resize_area

                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton
                cursorShape: Qt.SizeHorCursor
                onPressed: mouse => {
                    block.drag_start_duration = block.row_duration;
                    block.live_duration = block.row_duration;
                    block.drag_start_x = mapToItem(null, mouse.x, 0).x;
                    block.resizing = true;
                }
                onPositionChanged: mouse => block.resize_moved(mapToItem(null, mouse.x, 0).x)
                onReleased: block.resize_ended()
                onCanceled: block.resize_ended()
            }
        }

        Rectangle {
            x: block.block_width - 14
            y: 1
            width: 13
            height: 13
            radius: 6.5
            color: Qt.rgba(0, 0, 0, (remove_area.containsMouse ? 224 : 136) / 255)

            ThemedText {
                anchors.fill: parent
                text: "×"
                text_style: ThemeState.palette.text_caption
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            MouseArea {
                id: remove_area

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: EffectsState.remove_transition(block.clip_id)
            }
        }
    }
}
