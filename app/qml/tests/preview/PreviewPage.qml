// The preview panel alone at 800 × 600, as the editor body's preview column would hold it.
import QtQuick
import Velmora.Ui

Rectangle {
    width: 800
    height: 600
    color: ThemeState.palette.surface_card

    PreviewPanel {
        objectName: "panel"
        anchors.fill: parent
    }
}
