// The square where an OverlayScrollArea's two bars meet, in the track colour, fading with the
// bars. Its input area only keeps presses from reaching what lies under it; it scrolls nothing.
// The host creates it while both bars are shown and places it in the area's coordinates.
//
//   Loader { active: area.vertical_active && area.horizontal_active
//            sourceComponent: ScrollViewCorner { host: area } }
import QtQuick
import Velmora.Ui

Item {
    id: corner

    required property Item host
    readonly property real thickness: ThemeState.palette.scrollbar_thickness

    x: host.width - thickness
    y: host.height - thickness
    width: thickness
    height: thickness
    opacity: host.bar_opacity

    Rectangle {
        objectName: "corner_square"
        width: corner.thickness
        height: corner.thickness
        color: ThemeState.palette.scrollbar_track

        MouseArea {
            objectName: "corner_input"
            anchors.fill: parent
            enabled: corner.host.bars_shown
        }
    }
}
