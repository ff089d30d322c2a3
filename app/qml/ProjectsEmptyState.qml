// What "Your projects" shows without any: a quiet bordered panel with two centred lines. When
// the projects could not be listed at all, it says so instead, with the reason.
import QtQuick
import Velmora.Ui

Rectangle {
    id: panel

    readonly property bool listing_failed: ProjectState.projects_message !== ""

    color: "transparent"
    border.width: ThemeState.palette.hairline
    border.color: "#12ffffff"
    radius: ThemeState.palette.radius_large

    Column {
        width: panel.width
        y: (panel.height - height) / 2
        spacing: ThemeState.palette.space_4

        ThemedText {
            objectName: "empty_title"
            width: panel.width
            text: panel.listing_failed ? "Your projects couldn't be listed" : "No projects yet"
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: ThemeState.palette.text_secondary
        }

        ThemedText {
            objectName: "empty_text"
            width: panel.width
            text: panel.listing_failed ? ProjectState.projects_message
                                       : "New projects you create are saved automatically and appear here."
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text_style: ThemeState.palette.text_small
            color: ThemeState.palette.text_muted
        }
    }
}
