// The anchor marker's ring: an 8 px accent circle about the clip's anchor point.
import QtQuick
import Velmora.Ui

Rectangle {
    property real centre_x: 0
    property real centre_y: 0

    x: centre_x - 4
    y: centre_y - 4
    width: 8
    height: 8
    radius: 4
    color: "transparent"
    border.width: 1.5
    border.color: ThemeState.palette.accent
    antialiasing: true
}
