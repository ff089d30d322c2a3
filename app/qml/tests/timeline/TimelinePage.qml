// The timeline body at a panel's size, as the editor places it, for the whole-window screenshot.
import QtQuick
import Velmora.Ui

Rectangle {
    width: 1200
    height: 400
    color: ThemeState.palette.tile_background

    TimelineBody {
        anchors.fill: parent
        anchors.margins: 0
    }
}
