// The foot of the launch screen's rail while a newer release exists: "Update available — "
// and its version, on an accent wash that deepens under the pointer. A click opens the download.
import QtQuick
import Velmora.Ui

Rectangle {
    id: notice

    readonly property bool hovered: touch.containsMouse
    readonly property color accent: ThemeState.palette.accent

    width: 204
    height: 30
    radius: ThemeState.palette.radius_small
    color: Qt.rgba(accent.r, accent.g, accent.b, hovered ? 0.22 : 0.14)

    ThemedText {
        objectName: "update_label"
        x: ThemeState.palette.space_10
        width: notice.width - 2 * ThemeState.palette.space_10
        height: notice.height
        text: "Update available — " + AccountState.latest_version
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text_style: ThemeState.palette.text_small
        color: notice.accent
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AccountState.open_update()
    }
}
