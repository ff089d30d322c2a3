// The strip between two panels of the editor that the user drags to resize one of them. It shows
// the splitter colour, lighter under the pointer, and reports each new size while the left
// button is held; the body writes it into the window's length for that panel, which `size` is
// bound to, so the handle and the length act as one value.
//
// The drag is measured in window coordinates, so it stays steady although the handle moves with
// the panel's edge under the pointer. The limits apply only while dragging: a size set from
// elsewhere is used as it is until the next drag.
import QtQuick
import Velmora.Ui

Rectangle {
    id: handle

    // The size of the panel this handle resizes.
    property real size: 0
    // +1 when moving the pointer right (or down) grows the panel (the library, left of the
    // preview), -1 when moving it left (or up) does (inspector, assistant, timeline).
    property int growth: 1
    // A row handle (above the timeline) drags along y.
    property bool vertical: false
    property real minimum: ThemeState.palette.side_panel_min_width
    property real maximum: ThemeState.palette.side_panel_max_width

    // A new size while dragging, already within the limits.
    signal resized(real size)

    property real drag_start_size: 0
    property real press_position: 0

    function along(mouse) {
        const p = touch.mapToItem(null, mouse.x, mouse.y);
        return vertical ? p.y : p.x;
    }

    color: touch.containsMouse ? ThemeState.palette.splitter_hover : ThemeState.palette.splitter

    MouseArea {
        id: touch

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        cursorShape: handle.vertical ? Qt.SizeVerCursor : Qt.SizeHorCursor

        onPressed: (mouse) => {
            handle.drag_start_size = handle.size;
            handle.press_position = handle.along(mouse);
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return;
            // Lengths are single precision in the UI.
            let s = Math.fround(handle.drag_start_size + handle.growth * (handle.along(mouse) - handle.press_position));
            if (s < handle.minimum)
                s = handle.minimum;
            if (s > handle.maximum)
                s = handle.maximum;
            handle.resized(s);
        }
    }
}
