// A built-in library item (a title, a shape, a sticker) as a 100 px tile: its picture (or a
// swatch when it has none) over a dark band with its name. A left press starts a library drag
// of its payload with the item's default length in frames of the timeline's rate
// (LibraryDragArea).
import QtQuick
import Velmora.Ui

Rectangle {
    id: tile

    property string drag_payload
    property var thumbnail
    property bool has_thumbnail: false
    property string label
    property int drag_kind: 0
    property bool round_swatch: false
    property int default_duration_seconds: 0
    property color swatch_color: "transparent"

    color: ThemeState.palette.tile_background
    radius: 4

    Item {
        anchors.fill: parent
        clip: true

        Loader {
            objectName: "swatch"
            active: !tile.has_thumbnail
            x: (tile.width - 44) / 2
            y: (tile.height - 22 - 44) / 2
            sourceComponent: Rectangle {
                width: 44
                height: 44
                color: tile.swatch_color
                radius: tile.round_swatch ? 22 : 4
            }
        }
        Loader {
            objectName: "artwork"
            active: tile.has_thumbnail
            x: (tile.width - 52) / 2
            y: (tile.height - 22 - 52) / 2
            sourceComponent: FrameImage {
                width: 52
                height: 52
                image: tile.thumbnail
                Accessible.role: Accessible.Graphic
            }
        }
        Rectangle {
            y: tile.height - 22
            width: tile.width
            height: 22
            color: "#A0000000"

            ThemedText {
                x: 4
                y: (22 - height) / 2
                width: tile.width - 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: tile.label
                text_style: ThemeState.palette.text_label
            }
        }
        LibraryDragArea {
            payload: tile.drag_payload
            kind: tile.drag_kind
            default_duration_seconds: tile.default_duration_seconds
        }
    }
}
