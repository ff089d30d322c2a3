// The dimmed layer under an in-window modal dialog: it covers the area the main window gives the
// dialog and takes every pointer event (press, wheel, hover) without doing anything, so nothing
// behind the dialog reacts and a click on it closes nothing.
import QtQuick

Rectangle {
    color: "#a0000000"

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }
}
