// The 30 px time ruler over the lanes: tick dots and time labels, the in/out range band and its
// two edges, and the playhead. A press seeks and a drag scrubs, snapping to clip edges, markers
// and tick 0 within 10 px while snapping is on; the playhead never passes the sequence end.
import QtQuick
import Velmora.Ui

Item {
    id: ruler

    readonly property real zoom: TimelineState.zoom
    readonly property real scroll_x: TimelineViewport.scroll_x
    readonly property real playhead_x: TimelineState.playhead * zoom + scroll_x
    readonly property real in_mark_x: TimelineState.in_mark * zoom + scroll_x
    readonly property real out_mark_x: TimelineState.out_mark * zoom + scroll_x
    readonly property int snap_threshold: TimelineInteraction.ruler_snap_threshold(zoom, TimelineState.snap_enabled)
    readonly property var ticks: TimelineInteraction.ruler_ticks(scroll_x, width, zoom, ProjectState.timeline.rate_num,
                                                                 ProjectState.timeline.rate_den)
    readonly property color accent: ThemeState.palette.accent
    readonly property alias scrub_area: scrub_area

    // A tick snapped to the timeline's snap points with the ruler's distance.
    function snapped_tick(tick) {
        return TimelineGeometry.snap_span(ProjectState.timeline, "", "", tick, 0, snap_threshold, 0).start_tick;
    }

    function seek_to_x(x) {
        const snapped = snapped_tick(TimelineInteraction.ruler_tick(x, scroll_x, zoom));
        const end_tick = SequenceMetrics.measure(ProjectState.timeline).end_tick;
        TimelineState.playhead = TimelineInteraction.seek_playhead(snapped, end_tick);
    }

    Loader {
        objectName: "range_band"
        active: TimelineState.in_mark >= 0 && TimelineState.in_mark < TimelineState.out_mark
        sourceComponent: Rectangle {
            x: ruler.in_mark_x
            width: ruler.out_mark_x - ruler.in_mark_x
            height: ruler.height
            color: Qt.rgba(ruler.accent.r, ruler.accent.g, ruler.accent.b, 25 / 255)
        }
    }

    Loader {
        objectName: "in_edge"
        active: TimelineState.in_mark >= 0
        sourceComponent: Rectangle {
            x: ruler.in_mark_x
            width: 2
            height: ruler.height
            color: ruler.accent
        }
    }

    Loader {
        objectName: "out_edge"
        active: TimelineState.out_mark >= 0
        sourceComponent: Rectangle {
            x: ruler.out_mark_x - 2
            width: 2
            height: ruler.height
            color: ruler.accent
        }
    }

    // One slot per tick; slots are kept while the count stays and follow their row.
    Repeater {
        model: ruler.ticks.length

        Item {
            id: slot

            required property int index
            readonly property var tick: ruler.ticks[index] ?? { "x": 0, "major": false, "label": "" }

            x: tick.x
            width: 0
            height: ruler.height

            Rectangle {
                visible: !slot.tick.major
                x: -1
                y: ruler.height / 2 - 1
                width: 2
                height: 2
                radius: 1
                color: ThemeState.palette.text_muted
            }

            ThemedText {
                visible: slot.tick.major
                text: slot.tick.label
                mono: true
                text_style: ThemeState.palette.text_small
                color: ThemeState.palette.text_secondary
                x: -width / 2
                y: ruler.height / 2 - height / 2
            }
        }
    }

    MouseArea {
        id: scrub_area

        anchors.fill: parent
        Accessible.role: Accessible.Slider
        Accessible.name: "Playhead"
        onPressed: mouse => {
            AppShellState.focus_request = AppShellState.focus_request + 1;
            ruler.seek_to_x(mouse.x);
        }
        onPositionChanged: mouse => {
            if (pressed)
                ruler.seek_to_x(mouse.x);
        }
    }

    Rectangle {
        id: playhead_line

        x: ruler.playhead_x
        width: 1
        height: ruler.height
        color: ThemeState.palette.text_primary
    }

    Rectangle {
        id: playhead_head

        x: ruler.playhead_x - 4.5
        y: 3
        width: 10
        height: 10
        radius: 3
        color: ThemeState.palette.text_primary
    }

    // A downward triangle through (0, 0), (10, 0) and (5, 5): the lower half of a square turned
    // by 45 degrees, cut at its middle.
    Item {
        id: playhead_pointer

        x: ruler.playhead_x - 4.5
        y: 12
        width: 10
        height: 5
        clip: true

        Rectangle {
            x: 5 - width / 2
            y: -height / 2
            width: Math.SQRT2 * 5
            height: width
            rotation: 45
            color: ThemeState.palette.text_primary
        }
    }
}
