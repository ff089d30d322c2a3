// A clip-shaped box of the drag overlays: where a moved clip, a dropped item or a trimmed clip
// would land, or the moved clip itself following the pointer. 1 px border, medium corners; a label
// shows while the box is wider than 40 px. It only draws.
import QtQuick
import Velmora.Ui

Rectangle {
    id: ghost

    property string label: ""

    border.width: 1
    radius: ThemeState.palette.radius_medium

    ThemedText {
        x: 4
        y: 0
        width: Math.min(implicitWidth, ghost.width - 8)
        height: ghost.height
        visible: ghost.label !== "" && ghost.width > 40
        text: ghost.label
        font.pixelSize: 9
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
