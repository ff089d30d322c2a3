// The red "Missing" pill in a media tile's top-left corner while the media's file is gone; a
// click asks for the relink dialog of that media (the embedding tile decides which).
import QtQuick
import Velmora.Ui

Rectangle {
    id: badge

    signal clicked()

    x: 4
    y: 4
    width: label.implicitWidth + 8
    height: label.implicitHeight + 4
    radius: 3
    color: "#E0C83A3A"

    ThemedText {
        id: label
        x: 4
        y: 2
        text: "Missing"
        text_style: ThemeState.palette.text_label
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
            badge.clicked();
        }
    }
}
