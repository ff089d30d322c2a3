// The anchor marker's cross: two 16 px accent strokes through the clip's anchor point.
import QtQuick
import Velmora.Ui

Item {
    property real centre_x: 0
    property real centre_y: 0

    CanvasLine {
        x1: centre_x - 8; y1: centre_y
        x2: centre_x + 8; y2: centre_y
        color: ThemeState.palette.accent
    }
    CanvasLine {
        x1: centre_x; y1: centre_y - 8
        x2: centre_x; y2: centre_y + 8
        color: ThemeState.palette.accent
    }
}
