// The pill beside "Your projects" with the number of saved projects, 8 px around the number.
import QtQuick
import Velmora.Ui

Rectangle {
    id: badge

    width: count_text.implicitWidth + 2 * ThemeState.palette.space_8
    radius: ThemeState.palette.radius_small
    color: "#0fffffff"

    ThemedText {
        id: count_text
        objectName: "count_text"
        anchors.centerIn: parent
        text: ProjectState.projects.count
        text_style: ThemeState.palette.text_small
        color: ThemeState.palette.text_secondary
    }
}
