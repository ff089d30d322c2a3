// One text preset of the library as a 100 px tile: a sample of the preset in its fill colour,
// the "anim" badge while the preset is animated, and the preset's name in a 22 px caption band.
// A left press starts a library drag of "text-preset:" and the preset's id, 3 seconds long at
// the timeline's rate, onto a text lane; a click alone adds nothing.
//
//   TextPresetTile { item: { id, name, label, fill, animated }; width: 100; height: 100 }
import QtQuick
import Velmora.Ui

Rectangle {
    id: tile

    property var item: ({})

    color: ThemeState.palette.tile_background
    radius: 4
    Accessible.role: Accessible.Button
    Accessible.name: item.name || ""

    Item {
        anchors.fill: parent
        clip: true

        ThemedText {
            objectName: "sample"
            x: 4
            y: (tile.height - 22 - height) / 2
            width: tile.width - 8
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: tile.item.label || ""
            color: tile.item.fill !== undefined ? tile.item.fill : ThemeState.palette.text_primary
            text_style: ThemeState.palette.text_15_semibold
        }
        Loader {
            objectName: "animated_badge"
            active: tile.item.animated === true
            sourceComponent: AnimatedPresetBadge {}
        }
        Item {
            objectName: "caption_band"
            y: tile.height - 22
            width: tile.width
            height: 22

            ThemedText {
                objectName: "caption"
                x: 4
                y: (22 - height) / 2
                width: tile.width - 8
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: tile.item.name || ""
                text_style: ThemeState.palette.text_label
            }
        }
        LibraryDragArea {
            objectName: "touch_area"
            payload: "text-preset:" + (tile.item.id || "")
            kind: 2
            default_duration_seconds: 3
        }
    }
}
