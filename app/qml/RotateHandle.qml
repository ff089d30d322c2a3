// The rotate handle: a white 12 px ring, 2.5 px thick, below the selected clip's bottom edge.
import QtQuick

Rectangle {
    property real centre_x: 0
    property real centre_y: 0

    x: centre_x - 6
    y: centre_y - 6
    width: 12
    height: 12
    radius: 6
    color: "transparent"
    border.width: 2.5
    border.color: "#FFFFFF"
    antialiasing: true
}
