// What the window shows while no project is open: its own title bar with the window buttons,
// the navigation rail (brand, "Home", "Templates", "Learn" and the update notice at its foot)
// and one page beside it. A new launch screen always starts on "Home".
//
//   +------------------------------------------------------------------+ 40
//   | drag area                                        [ ─ ][ □ ][ ✕ ] |
//   +-------------------+----------------------------------------------+
//   | logo Velmora      | the home page or the templates page          |
//   |      tagline      |                                              |
//   | Home              |                                              |
//   | Templates         |                                              |
//   | Learn      Soon   |                                              |
//   |                   |                                              |
//   | update notice     |                                              |
//   +-------------------+----------------------------------------------+
//     252 (divider at 251)
import QtQuick
import Velmora.Ui

Rectangle {
    id: launch

    property string page: "home"
    readonly property real rail_width: 252
    readonly property real content_width: width - rail_width
    readonly property real body_height: height - title_bar.height

    // The project whose deletion waits for the user's answer ("" while none does).
    property string delete_draft_id: ""
    property string delete_draft_name: ""

    color: ThemeState.palette.surface_card

    function show_templates() {
        page = "templates";
        // The catalogue is asked for once; later visits keep the category the user chose.
        if (TemplatesState.templates_state === "idle")
            TemplatesState.template_request(TemplatesState.template_category);
    }

    Rectangle {
        id: title_bar
        objectName: "title_bar"
        width: launch.width
        height: ThemeState.palette.bar_height
        color: ThemeState.palette.surface_card

        MouseArea {
            id: drag_area
            objectName: "drag_area"
            anchors.fill: parent
            property point press_at: Qt.point(0, 0)
            onPressed: (mouse) => press_at = Qt.point(mouse.x, mouse.y)
            // A move of more than 2 px on either axis starts the window move: a click with a
            // little jitter does not.
            onPositionChanged: (mouse) => {
                if (Math.abs(mouse.x - press_at.x) > 2 || Math.abs(mouse.y - press_at.y) > 2)
                    WindowChrome.start_window_drag();
            }
            onDoubleClicked: WindowChrome.toggle_maximized()
        }

        Loader {
            id: window_buttons
            objectName: "window_buttons"
            active: !AppShellState.native_window_controls
            anchors.right: parent.right
            sourceComponent: Row {
                WindowControlButton {
                    objectName: "minimize_button"
                    glyph: "─"
                    onClicked: WindowChrome.minimize()
                }
                WindowControlButton {
                    objectName: "maximize_button"
                    glyph: WindowChrome.maximized ? "❐" : "□"
                    onClicked: WindowChrome.toggle_maximized()
                }
                WindowControlButton {
                    objectName: "close_button"
                    glyph: "✕"
                    is_close: true
                    onClicked: WindowChrome.close()
                }
            }
        }
    }

    Item {
        id: body
        y: title_bar.height
        width: launch.width
        height: launch.body_height

        Rectangle {
            id: rail
            objectName: "rail"
            width: launch.rail_width
            height: body.height
            color: ThemeState.palette.surface_card

            Rectangle {
                objectName: "rail_divider"
                x: launch.rail_width - ThemeState.palette.hairline
                width: ThemeState.palette.hairline
                height: rail.height
                color: "#12ffffff"
            }

            Item {
                id: rail_column
                x: ThemeState.palette.space_24
                y: ThemeState.palette.space_8
                width: launch.rail_width - 2 * ThemeState.palette.space_24
                height: rail.height - ThemeState.palette.space_8 - ThemeState.palette.space_24

                Item {
                    id: brand_row
                    width: rail_column.width
                    height: Math.max(28, brand_text.height)

                    Image {
                        id: logo
                        objectName: "logo"
                        y: (brand_row.height - 28) / 2
                        width: 28
                        height: 28
                        source: "images/logo.png"
                        // Decoded at the size shown (twice for dense screens), not the artwork's 512 px.
                        sourceSize: Qt.size(56, 56)
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        mipmap: true
                        Accessible.role: Accessible.Graphic
                    }

                    Column {
                        id: brand_text
                        x: 28 + ThemeState.palette.space_8
                        width: brand_row.width - x
                        y: (brand_row.height - height) / 2

                        ThemedText {
                            objectName: "brand_name"
                            width: brand_text.width
                            text: "Velmora"
                            text_style: ThemeState.palette.text_title
                        }

                        ThemedText {
                            objectName: "tagline"
                            width: brand_text.width
                            text: "Prompt-to-edit video"
                            text_style: ThemeState.palette.text_small
                            color: ThemeState.palette.text_muted
                        }
                    }
                }

                Column {
                    id: nav_column
                    y: brand_row.height + ThemeState.palette.space_16
                    width: rail_column.width
                    spacing: 2

                    NavRailEntry {
                        objectName: "nav_home"
                        width: nav_column.width
                        label: "Home"
                        selected: launch.page === "home"
                        onClicked: launch.page = "home"
                    }

                    NavRailEntry {
                        objectName: "nav_templates"
                        width: nav_column.width
                        label: "Templates"
                        selected: launch.page === "templates"
                        onClicked: launch.show_templates()
                    }

                    NavRailEntry {
                        objectName: "nav_learn"
                        width: nav_column.width
                        label: "Learn"
                        badge: "Soon"
                        enabled: false
                    }
                }

                Loader {
                    active: AccountState.update_available
                    y: rail_column.height - 30
                    sourceComponent: UpdateNotice { objectName: "update_notice" }
                }
            }
        }

        Rectangle {
            id: content_area
            objectName: "content_area"
            x: launch.rail_width
            width: launch.content_width
            height: body.height
            color: ThemeState.palette.surface_card

            Loader {
                anchors.fill: parent
                active: launch.page === "home"
                sourceComponent: StartPage {
                    objectName: "start_page"
                    onDelete_requested: (draft_id, name) => {
                        launch.delete_draft_name = name;
                        launch.delete_draft_id = draft_id;
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: launch.page === "templates"
                sourceComponent: TemplatesPage { objectName: "templates_page" }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: launch.delete_draft_id !== ""
        focus: active
        onLoaded: item.forceActiveFocus()
        sourceComponent: ConfirmDeleteDialog {
            objectName: "confirm_delete"
            project_name: launch.delete_draft_name
            onCancelled: launch.delete_draft_id = ""
            onConfirmed: {
                const id = launch.delete_draft_id;
                launch.delete_draft_id = "";
                ProjectState.delete_project(id);
            }
        }
    }
}
