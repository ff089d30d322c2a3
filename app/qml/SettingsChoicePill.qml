// One rounded option of a row of exclusive choices on the settings pages. The host binds
// `selected` to its own state and changes that state when the pill is clicked; the pill decides
// nothing itself.
import QtQuick
import Velmora.Ui

Rectangle {
    id: pill

    property string label: ""
    property bool selected: false
    signal clicked()

    readonly property color accent: ThemeState.palette.accent

    implicitWidth: caption.implicitWidth + 16
    implicitHeight: 24
    width: implicitWidth
    height: implicitHeight
    radius: 12
    border.width: 1
    border.color: selected ? accent : "#14ffffff"
    color: selected ? Qt.rgba(accent.r, accent.g, accent.b, 56 / 255)
                    : pointer.containsMouse ? "#0affffff" : "transparent"

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: pill.clicked()
    }

    ThemedText {
        id: caption
        anchors.centerIn: parent
        text: pill.label
        color: pill.selected ? pill.accent : ThemeState.palette.text_secondary
        // The same in every theme.
        text_style: ({ size: 11, weight: 600, italic: false })
    }
}
