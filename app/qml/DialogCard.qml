// The frame the media dialogs share: a scrim over the whole layer that takes every press, and a
// centred card of fixed width whose height follows its content column. Presses on the card's
// empty parts do nothing; a press on the scrim raises `scrim_clicked`.
import QtQuick
import Velmora.Ui

ModalBackdrop {
    id: layer

    property real card_width: 440
    readonly property real content_width: card_width - 2 * ThemeState.palette.space_24
    readonly property real card_height: column.implicitHeight + 2 * ThemeState.palette.space_24
    readonly property real card_y: (height - card_height) * 0.5
    default property alias content: column.data
    signal scrim_clicked()

    // Over the backdrop's own touch area, which takes every other pointer event.
    MouseArea {
        anchors.fill: parent
        onClicked: layer.scrim_clicked()
    }

    CardShadow {
        x: card.x
        y: card.y
        width: card.width
        height: card.height
        radius: ThemeState.palette.radius_large
    }

    Rectangle {
        id: card
        objectName: "card"
        x: (layer.width - layer.card_width) * 0.5
        y: layer.card_y
        width: layer.card_width
        height: layer.card_height
        radius: ThemeState.palette.radius_large
        color: ThemeState.palette.surface_popup
        border.width: 1
        border.color: "#14ffffff"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: column
            x: ThemeState.palette.space_24
            y: ThemeState.palette.space_24
            width: layer.content_width
            spacing: ThemeState.palette.space_16
        }
    }
}
