// The 30 px time ruler over the lanes: tick dots and time labels, the in/out range band and its
// two edges, the markers, and the playhead. A press seeks and a drag scrubs, snapping to clip
// edges, markers and tick 0 within 10 px while snapping is on; the playhead never passes the
// sequence end. The ruler holds the state of a marker drag (shown by a ghost tab at the drop
// tick) and the copy of the marker that the marker popup edits.
import QtQuick
import Velmora.Ui

Item {
    id: ruler

    readonly property real zoom: TimelineState.zoom
    readonly property real scroll_x: TimelineViewport.scroll_x
    readonly property real playhead_x: TimelineState.playhead * zoom + scroll_x
    readonly property real in_mark_x: TimelineState.in_mark * zoom + scroll_x
    readonly property real out_mark_x: TimelineState.out_mark * zoom + scroll_x
    // A mark at tick 0 is set; only a negative tick means none.
    readonly property bool in_mark_set: TimelineState.in_mark >= 0
    readonly property bool out_mark_set: TimelineState.out_mark >= 0
    readonly property int snap_threshold: TimelineInteraction.ruler_snap_threshold(zoom, TimelineState.snap_enabled)
    readonly property var ticks: TimelineInteraction.ruler_ticks(scroll_x, width, zoom, ProjectState.timeline.rate_num,
                                                                 ProjectState.timeline.rate_den)
    readonly property color accent: ThemeState.palette.accent
    readonly property alias scrub_area: scrub_area
    readonly property var markers: ProjectState.timeline.markers

    // A marker drag: armed by a left press on a marker, active after 3 px of travel.
    property bool marker_drag_active: false
    property string marker_drag_id: ""
    property int marker_drag_tick: -1
    // The marker the popup edits, copied when it opens; the name it had then, kept when the typed
    // one cleans to nothing.
    property string edit_marker_id: ""
    property int edit_marker_tick: 0
    property string edit_marker_name: ""
    property string edit_marker_color: "teal"
    property string edit_marker_stored_name: ""
    // The marker popup shown by the ruler; null when none.
    property var marker_popup: null

    function open_marker_popup(marker_id, tick, name, color_key) {
        edit_marker_id = marker_id;
        edit_marker_tick = tick;
        edit_marker_name = name;
        edit_marker_color = color_key;
        edit_marker_stored_name = name;
        const popup = marker_popup_component.createObject(ruler, { owner: ruler });
        close_marker_popup();
        marker_popup = popup;
        popup.open();
    }

    function close_marker_popup() {
        const popup = marker_popup;
        marker_popup = null;
        if (popup)
            popup.close();
    }

    // Apply and Enter: the marker keeps its tick and takes the name and colour. Control and
    // bidirectional formatting characters are dropped from the name, and an empty name is
    // refused (the marker keeps the one it had).
    function apply_marker_edit() {
        if (edit_marker_id !== "") {
            const typed = TimelineState.name_to_commit(edit_marker_name);
            TimelineActions.update_marker(edit_marker_id, edit_marker_tick, typed !== "" ? typed : edit_marker_stored_name,
                                          edit_marker_color);
        }
        close_marker_popup();
        AppShellState.focus_request = AppShellState.focus_request + 1;
    }

    // Escape: nothing is stored.
    function cancel_marker_edit() {
        close_marker_popup();
        AppShellState.focus_request = AppShellState.focus_request + 1;
    }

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
        active: ruler.in_mark_set && TimelineState.in_mark < TimelineState.out_mark
        sourceComponent: Rectangle {
            x: ruler.in_mark_x
            width: ruler.out_mark_x - ruler.in_mark_x
            height: ruler.height
            color: Qt.rgba(ruler.accent.r, ruler.accent.g, ruler.accent.b, 25 / 255)
        }
    }

    Loader {
        objectName: "in_edge"
        active: ruler.in_mark_set
        sourceComponent: Rectangle {
            x: ruler.in_mark_x
            width: 2
            height: ruler.height
            color: ruler.accent
        }
    }

    Loader {
        objectName: "out_edge"
        active: ruler.out_mark_set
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

    Loader {
        objectName: "marker_ghost"
        active: ruler.marker_drag_active
        sourceComponent: Item {
            x: ruler.marker_drag_tick * ruler.zoom + ruler.scroll_x
            width: 0
            height: ruler.height

            Rectangle {
                x: -3
                y: 2
                width: 6
                height: 10
                radius: 1
                opacity: 0.75
                color: ruler.accent
            }
        }
    }

    // One row per marker, in the timeline's marker order: a later marker lies on top.
    Repeater {
        model: ruler.markers.length

        MarkerRow {
            required property int index

            owner: ruler
            marker: ruler.markers[index] ?? null
        }
    }

    Component {
        id: marker_popup_component

        MarkerPopup {
            id: made

            onClosed: {
                if (ruler.marker_popup === made)
                    ruler.marker_popup = null;
                made.destroy();
            }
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
