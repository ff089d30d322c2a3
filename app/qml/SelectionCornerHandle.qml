// One corner handle of the selected clip: an upright white 10 px circle with a faint dark rim,
// centred on its corner. It only draws; the canvas beneath takes the press.
import QtQuick

Rectangle {
    property real centre_x: 0
    property real centre_y: 0

    x: centre_x - 5
    y: centre_y - 5
    width: 10
    height: 10
    radius: 5
    color: "#FFFFFF"
    border.width: 1
    border.color: "#66000000"
    antialiasing: true
}
