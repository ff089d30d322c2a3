// The themed scroll bar: a rounded thumb whose length shows the visible share of the content and
// whose position shows the scroll offset. Dragging the thumb scrolls; pressing the track beside it
// centres the thumb under the pointer. The bar ignores the wheel (its pane scrolls).
//
// `value` is the pane's scroll offset along the bar: 0 at the start, negative further on, never
// below -range. The bar writes it only from its pointer handlers; a pane keeps it in step with
// its own offset in both directions (OverlayScrollArea does).
import QtQuick
import Velmora.Ui

Item {
    id: bar

    property bool horizontal: false
    property real content_length: 0
    property real page_length: 0
    property real value: 0
    property color background: "transparent"
    property color thumb_color: ThemeState.palette.scrollbar_thumb
    property color thumb_hover_color: ThemeState.palette.scrollbar_thumb_hover
    property color thumb_pressed_color: ThemeState.palette.scrollbar_thumb_pressed
    property real thumb_inset: ThemeState.palette.scrollbar_inset
    property real thumb_min_length: ThemeState.palette.scrollbar_min_thumb
    property real thumb_radius: ThemeState.palette.scrollbar_radius

    readonly property real thickness: horizontal ? height : width
    readonly property real track_length: horizontal ? width : height
    readonly property real pointer_pos: horizontal ? pointer.mouseX : pointer.mouseY
    readonly property real range: Math.max(content_length - page_length, 0)
    readonly property real thumb_length: Math.max(Math.min(thumb_min_length, track_length),
                                                  Math.min(track_length * page_length / Math.max(content_length, 1),
                                                           track_length))
    readonly property real travel: Math.max(track_length - thumb_length, 0)
    readonly property real thumb_pos: travel * (-value) / Math.max(range, 1)
    readonly property bool hovered: pointer.containsMouse
    readonly property bool pressed: pointer.pressed
    readonly property bool thumb_hovered: hovered && pointer_pos >= thumb_pos && thumb_pos + thumb_length >= pointer_pos
    // The thumb sits `thumb_inset` inside the bar at rest and 1 px closer to the edges while the
    // bar is hovered or pressed.
    readonly property real inset: thumb_item.inset
    readonly property alias thumb: thumb_item

    // Where the last left-button press started, for the drag that follows it.
    property real drag_start_pointer: 0
    property real drag_start_value: 0

    Accessible.role: Accessible.ScrollBar

    function clamp_value(v) {
        return Math.max(-range, Math.min(v, 0));
    }

    // The handlers take the event's position along the bar: the pointer area updates its own
    // position properties only after its press signal.
    function press(at) {
        if (travel <= 0)
            return;
        if (at < thumb_pos || at > thumb_pos + thumb_length)
            value = clamp_value(-(at - thumb_length / 2) * range / travel);
        drag_start_pointer = at;
        drag_start_value = value;
    }

    function drag(at) {
        if (travel <= 0)
            return;
        value = clamp_value(drag_start_value - (at - drag_start_pointer) * range / travel);
    }

    Rectangle {
        anchors.fill: parent
        color: bar.background
    }

    Rectangle {
        id: thumb_item

        property real inset: (bar.hovered || bar.pressed) ? Math.max(bar.thumb_inset - 1, 0) : bar.thumb_inset

        x: bar.horizontal ? bar.thumb_pos : inset
        y: bar.horizontal ? inset : bar.thumb_pos
        width: bar.horizontal ? bar.thumb_length : bar.thickness - 2 * inset
        height: bar.horizontal ? bar.thickness - 2 * inset : bar.thumb_length
        radius: bar.thumb_radius
        color: bar.pressed ? bar.thumb_pressed_color : bar.thumb_hovered ? bar.thumb_hover_color : bar.thumb_color

        Behavior on inset {
            NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
        Behavior on color {
            ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    MouseArea {
        id: pointer

        anchors.fill: parent
        enabled: bar.enabled
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        onPressed: mouse => bar.press(bar.horizontal ? mouse.x : mouse.y)
        onPositionChanged: mouse => {
            if (pressed)
                bar.drag(bar.horizontal ? mouse.x : mouse.y);
        }
    }
}
