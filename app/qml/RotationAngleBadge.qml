// While a clip is rotated on the preview canvas: a dark pill hanging 12 px under the rotate
// handle's centre with the angle in whole degrees ("45°"), centred on the handle as the text
// changes width. It only draws.
import QtQuick
import Velmora.Ui

Rectangle {
    id: badge

    property real angle: 0
    property real handle_x: 0
    property real handle_y: 0

    // The nearest whole number, halves away from zero (JavaScript's round takes -12.5 to -12).
    readonly property int degrees: angle < 0 ? -Math.round(-angle) : Math.round(angle)

    x: handle_x - width / 2
    y: handle_y + 12
    width: label.implicitWidth + 12
    height: label.implicitHeight + 6
    radius: 4
    color: "#B3000000"

    ThemedText {
        id: label
        objectName: "badge_label"
        anchors.centerIn: parent
        text: badge.degrees + "\u00B0"
        color: "#FFFFFF"
        text_style: ({ size: 11, weight: ThemeState.palette.text_body.weight, italic: false })
        wrapMode: Text.NoWrap
    }
}
