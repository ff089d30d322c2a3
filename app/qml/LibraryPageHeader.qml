// The centred introduction of a library page: a round badge with the page's glyph (tinted),
// the title and a wrapping description, stacked in the middle of the block the page gives it.
//
//   LibraryPageHeader { icon: "images/…svg"; title: "Sound effects"; description: "…" }
import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora.Ui

Item {
    id: header

    property url icon
    property string title
    property string description

    readonly property real inset: ThemeState.palette.space_24
    readonly property real text_width: Math.max(width - 2 * inset, 0)
    readonly property real stack_height: 56 + ThemeState.palette.space_8 + ThemeState.palette.space_4 + ThemeState.palette.space_8
                                         + title_label.height + ThemeState.palette.space_8 + description_label.height

    implicitHeight: stack_height + 2 * inset
    implicitWidth: Math.max(56, title_label.implicitWidth, description_label.implicitWidth) + 2 * inset

    Column {
        x: header.inset
        y: Math.max(header.inset, (header.height - header.stack_height) / 2)
        width: header.text_width
        spacing: ThemeState.palette.space_8

        Item {
            width: parent.width
            height: 56
            Rectangle {
                id: disc
                x: (parent.width - 56) / 2
                width: 56
                height: 56
                radius: 28
                color: "#0AFFFFFF"

                Image {
                    id: glyph
                    x: 17
                    y: 17
                    width: 22
                    height: 22
                    sourceSize: Qt.size(44, 44)
                    source: header.icon
                    visible: false
                }
                ColorOverlay {
                    anchors.fill: glyph
                    source: glyph
                    color: ThemeState.palette.text_muted
                }
            }
        }
        Item {
            width: parent.width
            height: ThemeState.palette.space_4
        }
        ThemedText {
            id: title_label
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: header.title
            text_style: ThemeState.palette.text_body_strong
        }
        ThemedText {
            id: description_label
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: header.description
            text_style: ThemeState.palette.text_small
            color: ThemeState.palette.text_secondary
        }
    }
}
