// The selected clip's outline on the preview canvas: a closed white 1.5 px stroke through the four
// corners of its transformed box (it turns with the box). It only draws.
import QtQuick
import Velmora.Ui

Item {
    // The panel's SelectionFrame record.
    property var frame

    Repeater {
        model: 4
        CanvasLine {
            required property int index
            readonly property int next: (index + 1) % 4
            x1: frame.corner_x[index]
            y1: frame.corner_y[index]
            x2: frame.corner_x[next]
            y2: frame.corner_y[next]
            color: "#FFFFFF"
        }
    }
}
