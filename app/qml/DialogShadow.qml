// A soft drop shadow under a dialog card, drawn as stacked translucent rounded rectangles (the
// software scene graph has no blur): offset 8 px down, spread over `blur` px.
import QtQuick
import Velmora.Ui

Item {
    id: shadow

    property real radius: 0
    property real blur: 32
    readonly property int layers: 8

    Repeater {
        model: shadow.layers
        Rectangle {
            required property int index
            readonly property real grow: shadow.blur * 0.5 * (index + 1) / shadow.layers
            x: -grow
            y: 8 - grow
            width: shadow.width + 2 * grow
            height: shadow.height + 2 * grow
            radius: shadow.radius + grow
            // Eight layers add up to about the shadow's alpha (0x80) in the middle.
            color: Qt.rgba(0, 0, 0, 0.5 / shadow.layers)
        }
    }
}
