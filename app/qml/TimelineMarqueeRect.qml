// The rubber band while it is dragged over the lanes: a translucent accent rectangle with a 1 px
// accent outline between the band's two corners (lane content coordinates). It only draws.
import QtQuick
import Velmora.Ui

Rectangle {
    readonly property color accent: ThemeState.palette.accent

    x: Math.min(TimelineViewport.marquee_start_x, TimelineViewport.marquee_end_x)
    y: Math.min(TimelineViewport.marquee_start_y, TimelineViewport.marquee_end_y)
    width: Math.max(TimelineViewport.marquee_start_x, TimelineViewport.marquee_end_x) - x
    height: Math.max(TimelineViewport.marquee_start_y, TimelineViewport.marquee_end_y) - y
    color: Qt.rgba(accent.r, accent.g, accent.b, 25 / 255)
    border.width: 1
    border.color: accent
}
