// The editor: what the window shows while a project is open. The editor's own title bar (the
// project's name, moving and maximising the window, the window buttons; close returns to the
// launch screen) over the area its panels fill.
import QtQuick
import Velmora.Ui

Rectangle {
    id: editor

    color: ThemeState.palette.surface_card

    Rectangle {
        id: top_bar
        width: editor.width
        height: ThemeState.palette.bar_height
        color: ThemeState.palette.surface_card

        MouseArea {
            anchors.fill: parent
            property point press_at: Qt.point(0, 0)
            onPressed: (mouse) => press_at = Qt.point(mouse.x, mouse.y)
            onPositionChanged: (mouse) => {
                if (Math.abs(mouse.x - press_at.x) > 2 || Math.abs(mouse.y - press_at.y) > 2)
                    WindowChrome.start_window_drag();
            }
            onDoubleClicked: WindowChrome.toggle_maximized()
        }

        ThemedText {
            x: ThemeState.palette.space_16
            width: top_bar.width - x - 3 * 44 - ThemeState.palette.space_16
            height: top_bar.height
            text: ProjectState.timeline.project_name !== "" ? ProjectState.timeline.project_name : ProjectState.project_file_stem
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text_style: ThemeState.palette.text_body_strong
        }

        Loader {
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

    Rectangle {
        y: top_bar.height
        width: editor.width
        height: ThemeState.palette.hairline
        color: "#12ffffff"
    }
}
