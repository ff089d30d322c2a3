// The volume envelope of an audio clip with keyframed volume: a thin white line through the row's
// path (a 1000 × 1000 box stretched over the clip block, 0.75 px inside it) and a dot on each volume
// keyframe. It only displays.
import QtQuick
import QtQuick.Shapes
import Velmora.Ui

Item {
    id: envelope

    property var clip_block: parent
    readonly property bool dimmed: clip_block ? clip_block.dimmed : false
    readonly property real alpha: (dimmed ? 92 : 229) / 255

    width: clip_block ? clip_block.block_width : 0
    height: clip_block ? clip_block.block_height : 0

    Shape {
        objectName: "volume_line"
        x: 0.75
        y: 0.75
        width: Math.max(envelope.width - 1.5, 0)
        height: Math.max(envelope.height - 1.5, 0)
        antialiasing: true

        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(1, 1, 1, envelope.alpha)
            strokeWidth: 1.5
            scale: Qt.size(Math.max(envelope.width - 1.5, 0) / 1000, Math.max(envelope.height - 1.5, 0) / 1000)
            PathSvg { path: envelope.clip_block && envelope.clip_block.row ? envelope.clip_block.row.volume_path : "" }
        }
    }

    // A dot on each volume keyframe, on the line: gain 2 at the top edge, 0 at the bottom.
    Repeater {
        model: envelope.clip_block && envelope.clip_block.row ? envelope.clip_block.row.volume_keyframes : []

        Rectangle {
            required property var modelData

            objectName: "volume_key_dot"
            x: (modelData.tick - envelope.clip_block.row.start_tick) * envelope.clip_block.pixels_per_tick - 3
            y: (1 - Math.max(0, Math.min(modelData.value * 0.5, 1))) * envelope.height - 3
            width: 6
            height: 6
            radius: 3
            color: {
                const c = ThemeState.palette.accent;
                return Qt.rgba(c.r, c.g, c.b, envelope.alpha);
            }
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, envelope.alpha)
        }
    }
}
