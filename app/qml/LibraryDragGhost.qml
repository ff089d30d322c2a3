// The tile being dragged from the library, drawn under the pointer over the window's content
// while it is not over the timeline (there the timeline shows where it lands). A plain rounded
// rectangle of the tile's size that keeps the grab point under the pointer. The transition drag
// has its own colour (transition: true).
import QtQuick
import Velmora.Ui

Rectangle {
    property bool transition: false

    x: transition ? AppShellState.transition_drag_x - AppShellState.transition_drag_grab_x
                  : AppShellState.library_drag_x - AppShellState.library_drag_grab_x
    y: transition ? AppShellState.transition_drag_y - AppShellState.transition_drag_grab_y
                  : AppShellState.library_drag_y - AppShellState.library_drag_grab_y
    width: transition ? AppShellState.transition_drag_width : AppShellState.library_drag_width
    height: transition ? AppShellState.transition_drag_height : AppShellState.library_drag_height
    color: transition ? "#C84A8F" : "#C83A3A"
    radius: ThemeState.palette.clip_radius
}
