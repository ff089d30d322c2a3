// Where a dragged keyframe mark would land: a diamond on the drop tick, centred in the clip block.
import QtQuick
import QtQuick.Shapes
import Velmora.Ui

Shape {
    id: guide

    property var clip_block: parent
    readonly property real guide_x: clip_block && clip_block.row ? (clip_block.keyframe_drop_tick - clip_block.row.start_tick) * clip_block.pixels_per_tick - 4.5 : -4.5

    x: guide_x
    y: clip_block ? (clip_block.block_height - 9) / 2 : -4.5
    width: 9
    height: 9
    antialiasing: true

    ShapePath {
        fillColor: ThemeState.palette.accent
        strokeColor: "#FFFFFF"
        strokeWidth: 1
        scale: Qt.size(0.9, 0.9)
        PathSvg { path: "M 5 0.8 L 9.2 5 L 5 9.2 L 0.8 5 Z" }
    }
}
