import QtQuick
import Velmora.Ui

// The editor body alone in a 1600 × 900 window, for the C++ editor tests.
Item {
    width: 1600
    height: 900

    EditorBody {
        anchors.fill: parent
    }
}
