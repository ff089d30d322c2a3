// A picture the assistant attached, letterboxed on a dark backdrop inside a rounded card whose
// height follows the picture's aspect between 120 and 320 px, with the row's text as a caption
// under it. The picture is never cropped.
//
// The scene graph clips to rectangles only, so the card's rounded corners are kept by painting
// the corners outside the rounded frame in the colour around the card (`surround`, the panel's
// background) and drawing the border over everything.
import QtQuick
import Velmora.Ui

Item {
    id: row

    property var image
    property real image_aspect: 0
    property string text: ""
    property real content_width: 0
    property color surround: ThemeState.palette.surface_popup

    readonly property real radius: ThemeState.palette.radius_medium
    readonly property real frame_height: {
        const w = Math.max(content_width, 0);
        const aspect = image_aspect > 0 ? image_aspect : 16 / 9;
        return Math.max(Math.min(w / aspect, 320), 120);
    }

    width: content_width
    height: frame_height + (caption.item ? caption.item.height : 0)

    Rectangle {
        anchors.fill: parent
        radius: row.radius
        color: ThemeState.palette.surface_card
    }

    Rectangle {
        id: backdrop
        objectName: "backdrop"
        width: row.content_width
        height: row.frame_height
        color: ThemeState.palette.surface_media

        FrameImage {
            objectName: "picture"
            anchors.fill: parent
            image: row.image
            Accessible.role: Accessible.Graphic
            Accessible.name: "Agent image attachment"
        }
    }

    Loader {
        id: caption
        y: row.frame_height
        active: row.text !== ""
        sourceComponent: Item {
            width: row.content_width
            height: label.implicitHeight + ThemeState.palette.space_4 + ThemeState.palette.space_8

            ThemedText {
                id: label
                x: ThemeState.palette.space_8
                y: ThemeState.palette.space_4
                width: row.content_width - 2 * ThemeState.palette.space_8
                text: row.text
                color: ThemeState.palette.text_muted
                text_style: ThemeState.palette.text_small
                wrapMode: Text.Wrap
            }
        }
    }

    // A ring whose inner edge is the card's rounded outline covers what lies outside it.
    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            x: -row.radius
            y: -row.radius
            width: row.width + 2 * row.radius
            height: row.height + 2 * row.radius
            radius: 2 * row.radius
            color: "#00000000"
            border.width: row.radius
            border.color: row.surround
        }
    }

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        radius: row.radius
        color: "#00000000"
        border.width: ThemeState.palette.hairline
        border.color: Qt.rgba(ThemeState.palette.text_muted.r, ThemeState.palette.text_muted.g,
                              ThemeState.palette.text_muted.b, 0.35)
    }
}
