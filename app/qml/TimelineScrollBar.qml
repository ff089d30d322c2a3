// The lanes' horizontal scroll bar, drawn over their bottom edge while the content is wider than
// them. Its value is TimelineViewport.scroll_x in both directions. It is inert and invisible until
// the timeline first scrolls or zooms (the host's fade is 0), then shows at the host's fade
// level, and at 0.85 while the pointer is on it or holds it.
import QtQuick
import Velmora.Ui

Item {
    id: overlay

    property real content_width: 0
    property real fade: 0
    readonly property alias bar: bar

    opacity: bar.hovered || bar.pressed ? 0.85 : fade

    ThemedScrollBar {
        id: bar

        horizontal: true
        anchors.fill: parent
        enabled: overlay.fade > 0.001 || hovered || pressed
        content_length: overlay.content_width
        page_length: overlay.width
        value: 0
        onValueChanged: {
            if (TimelineViewport.scroll_x !== value)
                TimelineViewport.scroll_x = value;
        }
        Component.onCompleted: value = TimelineViewport.scroll_x

        Connections {
            target: TimelineViewport
            function onScroll_xChanged() {
                if (bar.value !== TimelineViewport.scroll_x)
                    bar.value = TimelineViewport.scroll_x;
            }
        }
    }
}
