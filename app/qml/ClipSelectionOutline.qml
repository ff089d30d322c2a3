// A 1 px frame around a selected clip block, rounded like the clip block; faded while the clip block is.
import QtQuick
import Velmora.Ui

Rectangle {
    property var clip_block: parent

    width: clip_block ? clip_block.block_width : 0
    height: clip_block ? clip_block.block_height : 0
    color: "transparent"
    radius: ThemeState.palette.clip_radius
    border.width: 1
    border.color: {
        const c = ThemeState.palette.text_primary;
        return clip_block && clip_block.dimmed ? Qt.rgba(c.r, c.g, c.b, 89 / 255) : c;
    }
}
