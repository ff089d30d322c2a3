// The red push button of a destructive confirmation ("Delete anyway"): 26 px high, as wide as
// its caption plus the theme's 16 px on each side, brighter under the pointer.
import QtQuick
import Velmora.Ui

Rectangle {
    id: button

    property string text: ""
    signal clicked()

    width: caption.implicitWidth + 2 * ThemeState.palette.space_16
    height: 26
    radius: ThemeState.palette.radius_small
    color: touch.containsMouse ? "#d6453f" : "#c83a3a"

    ThemedText {
        id: caption
        width: button.width
        height: 26
        text: button.text
        text_style: ThemeState.palette.text_label
        color: "#ffffff"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
