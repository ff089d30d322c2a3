// The saved projects under "Your projects": one card per row of ProjectState.projects, 52 px
// each with 2 px between them, newest first. The list scrolls when there are more projects than
// room, so every one of them stays reachable.
import QtQuick
import Velmora.Ui

OverlayScrollArea {
    id: list

    // A card asked to delete its project; the launch screen asks the user before anything goes.
    signal delete_requested(string draft_id, string name)

    content_width: width
    content_height: rows.height

    Column {
        id: rows
        width: list.width
        spacing: 2

        Repeater {
            model: ProjectState.projects

            ProjectCard {
                required property string draft_id
                required name
                required modified_label
                required problem

                width: rows.width
                onOpen_clicked: ProjectState.open_project(draft_id)
                onDelete_clicked: list.delete_requested(draft_id, name)
            }
        }
    }
}
