// A thin line across the lanes: the hover line and the snap guides. Vertical lines start at the
// top of the lane content (one row pitch above the first lane) with their left edge on their
// tick's x; horizontal ones start at tick 0. It only draws.
import QtQuick
import Velmora.Ui

Rectangle {
    property bool horizontal: false
    property real line_width: 1
    property color line_color: ThemeState.palette.accent
    property real line_position: 0
    property real line_length: 0

    x: horizontal ? 0 : line_position
    y: horizontal ? line_position : 0
    width: horizontal ? line_length : line_width
    height: horizontal ? line_width : line_length
    color: line_color
}
