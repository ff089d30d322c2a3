// The dark "anim" label in a text preset tile's top-left corner while the preset is animated.
// It only draws: presses and drags pass through it to the tile.
import QtQuick
import Velmora.Ui

Rectangle {
    id: badge

    x: 4
    y: 4
    width: label.implicitWidth + 8
    height: 16
    radius: 3
    color: "#A0000000"
    implicitWidth: width
    implicitHeight: height

    ThemedText {
        id: label
        x: 0
        y: (16 - height) * 0.5
        width: implicitWidth + 8
        height: implicitHeight
        text: "anim"
        color: "#CCFFFFFF"
        text_style: ({ size: 10, weight: 500, italic: false })
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
