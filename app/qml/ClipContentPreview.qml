// What a generated clip shows in place of a filmstrip: a solid clip's colour over the whole
// block, a rect or ellipse clip's shape centred in it, or a text clip's text on one line below
// the header band. `kind` is "solid", "shape" or "text".
import QtQuick
import Velmora.Ui

Item {
    id: preview

    property var clip_block: parent
    property string kind: "solid"
    readonly property var row: clip_block ? clip_block.row : null
    readonly property real block_width: clip_block ? clip_block.block_width : 0
    readonly property real block_height: clip_block ? clip_block.block_height : 0
    readonly property bool dimmed: clip_block ? clip_block.dimmed : false
    readonly property color brush: {
        const c = row ? row.generator_color : Qt.rgba(0, 0, 0, 0);
        return dimmed ? Qt.rgba(c.r, c.g, c.b, 89 / 255) : c;
    }
    readonly property real shape_width: Math.min(block_width - 8, 0.7 * block_height)
    readonly property real header: block_width > 40 ? 14 : 0

    width: block_width
    height: block_height

    Rectangle {
        objectName: "solid_fill"
        visible: preview.kind === "solid"
        anchors.fill: parent
        color: preview.brush
    }

    Rectangle {
        objectName: "shape_preview"
        visible: preview.kind === "shape"
        x: (preview.block_width - width) * 0.5
        y: (preview.block_height - height) * 0.5
        width: preview.shape_width
        height: 0.6 * preview.block_height
        radius: preview.row && preview.row.generator_kind === "ellipse" ? height * 0.5 : 2
        color: preview.brush
    }

    Item {
        visible: preview.kind === "text"
        x: 6
        y: preview.header
        width: preview.block_width - 12
        height: preview.block_height - preview.header
        opacity: preview.dimmed ? 0.35 : 1

        Text {
            objectName: "text_preview"
            anchors.fill: parent
            text: preview.row ? (preview.row.text !== "" ? preview.row.text : preview.row.label) : ""
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
