// The clip's detected beats: a short gold tick for each, 1 px above the clip block's bottom edge.
import QtQuick
import Velmora.Ui

Item {
    id: marks

    property var clip_block: parent
    readonly property var beats: clip_block && clip_block.row ? clip_block.row.beats : []

    width: clip_block ? clip_block.block_width : 0
    height: clip_block ? clip_block.block_height : 0

    Repeater {
        model: marks.beats

        Rectangle {
            required property int modelData

            x: marks.clip_block && marks.clip_block.row ? (modelData - marks.clip_block.row.start_tick) * marks.clip_block.pixels_per_tick - 1 : -1
            y: marks.height - 9
            width: 2
            height: 8
            radius: 1
            color: Qt.rgba(1, 211 / 255, 77 / 255, (marks.clip_block && marks.clip_block.dimmed ? 102 : 242) / 255)
        }
    }
}
