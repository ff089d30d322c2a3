// A set of clip ghosts, one per span row (ClipSpanRow: color, length, track_row, start_tick): the
// landing or floating ghosts of a group move and the linked clips of a trim. Every ghost is
// shifted by the same offset and drawn in its lane's colour at the layer's alpha. It only draws.
import QtQuick
import Velmora.Ui

Item {
    id: ghosts

    property var rows: []
    property real zoom: TimelineState.zoom
    property real pitch: 0
    property real inset: 0
    property real clip_height: 0
    property real offset_x: 0
    property real offset_y: 0
    property int alpha_byte: 255
    property color edge_color: "#FFFFFF"

    Repeater {
        model: ghosts.rows.length

        TimelineClipGhost {
            required property int index
            readonly property var span: ghosts.rows[index]

            x: span.start_tick * ghosts.zoom + ghosts.offset_x
            y: (span.track_row + 1) * ghosts.pitch + ghosts.inset + ghosts.offset_y
            width: span.length * ghosts.zoom
            height: ghosts.clip_height
            color: Qt.rgba(span.color.r, span.color.g, span.color.b, ghosts.alpha_byte / 255)
            border.color: ghosts.edge_color
        }
    }
}
