// A straight stroke between two points of the preview canvas, `thickness` wide and centred on the
// line (the outline's edges and the anchor cross). It only draws.
import QtQuick

Rectangle {
    property real x1: 0
    property real y1: 0
    property real x2: 0
    property real y2: 0
    property real thickness: 1.5

    readonly property real length: Math.sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))

    x: (x1 + x2) / 2 - length / 2
    y: (y1 + y2) / 2 - thickness / 2
    width: length
    height: thickness
    rotation: Math.atan2(y2 - y1, x2 - x1) * 180 / Math.PI
    antialiasing: true
}
