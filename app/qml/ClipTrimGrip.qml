// A small bar inside one trim edge of a clip block: 2 px wide, half the clip block high, centred.
import QtQuick
import Velmora.Ui

Rectangle {
    property var clip_block: parent
    property bool right_side: false
    readonly property real grip_y: clip_block ? (clip_block.block_height - clip_block.block_height * 0.5) * 0.5 : 0

    x: right_side ? (clip_block ? clip_block.block_width : 0) - 4 : 2
    y: grip_y
    width: 2
    height: clip_block ? clip_block.block_height * 0.5 : 0
    radius: 1
    color: ThemeState.palette.text_primary
}
