// The drop shadow of a dialog card (offset 0, 8; blur 32; black at alpha 0x80), drawn as layers
// of translucent rounded rectangles that grow outwards, so every scene graph (the software one
// included) draws it alike. Place it under the card with the card's geometry and radius.
import QtQuick

Item {
    id: shadow

    property real radius: 0
    readonly property int layers: 8
    readonly property real spread: 32 / layers

    Repeater {
        model: shadow.layers

        Rectangle {
            required property int index
            readonly property real grow: (index + 1) * shadow.spread / 2

            x: -grow
            y: 8 - grow
            width: shadow.width + 2 * grow
            height: shadow.height + 2 * grow
            radius: shadow.radius + grow
            // Eight layers that add up to about alpha 0x80 where they all overlap.
            color: Qt.rgba(0, 0, 0, 0.083)
        }
    }
}
