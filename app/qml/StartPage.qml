// The launch screen's home page: the heading, the two ways to start ("New project", "Open
// file…") and "Your projects" with their count and list, or the empty state.
//
//   30 | Start a project                                          | 30     16 above
//      | Create a new edit, or pick up where you left off.        |        24
//      | [ New project  (stretch, ≤ 700) ] 10 [ Open file… 320 ]  |        156 high
//      |                                                          |        24
//      | Your projects (n)                                        |
//      | the list or the empty state, to the bottom               |        24 below
import QtQuick
import Velmora.Ui

Item {
    id: page

    // A card asked to delete its project; the launch screen confirms it with the user.
    signal delete_requested(string draft_id, string name)

    readonly property real pad_x: ThemeState.palette.length_8
    readonly property real inner_width: width - 2 * pad_x
    readonly property bool has_projects: ProjectState.projects.count > 0

    Column {
        id: header
        x: page.pad_x
        y: ThemeState.palette.space_16
        width: page.inner_width
        spacing: ThemeState.palette.space_4

        ThemedText {
            width: header.width
            text: "Start a project"
            clip: true
            text_style: ({ size: 22, weight: 600, italic: false })
        }

        ThemedText {
            width: header.width
            text: "Create a new edit, or pick up where you left off."
            clip: true
            color: ThemeState.palette.text_secondary
        }
    }

    Item {
        id: actions
        x: page.pad_x
        y: header.y + header.height + ThemeState.palette.space_24
        width: page.inner_width
        height: 156

        StartActionCard {
            id: new_project_card
            objectName: "new_project_card"
            width: Math.max(0, Math.min(700, actions.width - 320 - ThemeState.palette.space_10))
            height: 156
            primary: true
            title: "New project"
            description: "Start with a blank timeline."
            onClicked: ProjectState.new_project()
        }

        StartActionCard {
            objectName: "open_file_card"
            x: new_project_card.width + ThemeState.palette.space_10
            width: 320
            height: 156
            title: "Open file…"
            description: "Import a .velmora into your projects."
            onClicked: ProjectState.import_project_file()
        }
    }

    Item {
        id: projects
        x: page.pad_x
        y: actions.y + actions.height + ThemeState.palette.space_24
        width: page.inner_width
        height: Math.max(0, page.height - y - ThemeState.palette.space_24)

        Item {
            id: projects_header
            width: projects.width
            height: projects_label.implicitHeight

            ThemedText {
                id: projects_label
                objectName: "projects_label"
                height: projects_header.height
                text: "Your projects"
                verticalAlignment: Text.AlignVCenter
                text_style: ThemeState.palette.text_body_strong
            }

            Loader {
                active: page.has_projects
                x: projects_label.width + ThemeState.palette.space_8
                height: projects_header.height
                sourceComponent: ProjectCountBadge { objectName: "count_badge" }
            }
        }

        Loader {
            y: projects_header.height + ThemeState.palette.space_8
            width: projects.width
            height: Math.max(0, projects.height - y)
            active: !page.has_projects
            sourceComponent: ProjectsEmptyState { objectName: "empty_state" }
        }

        Loader {
            id: list_loader
            y: projects_header.height + ThemeState.palette.space_8
            width: projects.width
            height: Math.max(0, projects.height - y)
            active: page.has_projects
            sourceComponent: ProjectList {
                objectName: "project_list"
                onDelete_requested: (draft_id, name) => page.delete_requested(draft_id, name)
            }
        }
    }
}
