// The shape of an audio fade over a clip block: a dark triangle over the faded part of the top
// edge and a white ramp line from the silent corner to where the fade ends. `side` 1 is the
// fade-in at the left edge, 2 the fade-out at the right edge. Coordinates are in a 100 × 100 box
// stretched over the clip block; the 1 px line keeps half a pixel inside it.
import QtQuick
import QtQuick.Shapes
import Velmora.Ui

Item {
    id: overlay

    property var clip_block: parent
    property int side: 1
    readonly property real fraction: clip_block ? (side === 1 ? clip_block.fade_in_fraction : clip_block.fade_out_fraction) : 0
    readonly property bool dimmed: clip_block ? clip_block.dimmed : false
    // x of the fade's end on the top edge, and the silent corner, in the 100 box.
    readonly property real top_x: side === 1 ? 100 * fraction : 100 - 100 * fraction
    readonly property real corner_x: side === 1 ? 0 : 100

    width: clip_block ? clip_block.block_width : 0
    height: clip_block ? clip_block.block_height : 0

    Shape {
        objectName: "fade_shade"
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            fillColor: Qt.rgba(0, 0, 0, (overlay.dimmed ? 36 : 89) / 255)
            strokeColor: "transparent"
            strokeWidth: 0
            scale: Qt.size(overlay.width / 100, overlay.height / 100)
            startX: overlay.corner_x
            startY: 0
            PathLine { x: overlay.top_x; y: 0 }
            PathLine { x: overlay.corner_x; y: 100 }
            PathLine { x: overlay.corner_x; y: 0 }
        }
    }

    Shape {
        objectName: "fade_ramp"
        x: 0.5
        y: 0.5
        width: Math.max(overlay.width - 1, 0)
        height: Math.max(overlay.height - 1, 0)
        antialiasing: true

        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(1, 1, 1, (overlay.dimmed ? 102 : 255) / 255)
            strokeWidth: 1
            scale: Qt.size(Math.max(overlay.width - 1, 0) / 100, Math.max(overlay.height - 1, 0) / 100)
            startX: overlay.corner_x
            startY: 100
            PathLine { x: overlay.top_x; y: 0 }
        }
    }
}
