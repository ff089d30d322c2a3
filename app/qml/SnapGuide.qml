// A snap guide of the preview canvas: a 1 px line in the fixed guide blue across the canvas
// area, centred on its coordinate. It only draws.
import QtQuick

Rectangle {
    // true: a vertical line at `position` (x); false: a horizontal one at `position` (y).
    property bool vertical: true
    property real position: 0
    property real area_width: 0
    property real area_height: 0

    x: vertical ? position - 0.5 : 0
    y: vertical ? 0 : position - 0.5
    width: vertical ? 1 : area_width
    height: vertical ? area_height : 1
    color: "#3D8BFF"
}
