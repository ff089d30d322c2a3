// The 50 px header strip of the preview, inspector and assistant panels: the panel-header colour
// across its width and, while `text` is not empty, the title centred in it. The title is a child
// that exists only while there is a title.
//
// `top_radius` rounds the strip's top corners for a host whose own corners are rounded (the
// toolkit's clip ignores a corner radius).
import QtQuick
import Velmora.Ui

Item {
    id: bar

    property string text: ""
    property real top_radius: 0

    height: 50
    clip: top_radius > 0

    Rectangle {
        width: bar.width
        height: bar.height + bar.top_radius
        radius: bar.top_radius
        color: ThemeState.palette.color_10
    }

    Loader {
        id: title
        objectName: "header_title"
        active: bar.text !== ""
        x: (bar.width - width) / 2
        y: (50 - height) / 2
        sourceComponent: ThemedText {
            text: bar.text
            wrapMode: Text.NoWrap
        }
    }
}
