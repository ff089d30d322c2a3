// The editor's video preview: a rounded panel with the "Preview" header, the canvas area that
// shows the project's frame (PreviewCanvas) and the transport bar under it. The editor body
// places it in the preview column and gives it its size.
//
//   header        50 px
//   canvas area   the rest, 10 px in from the sides
//   (24 px)
//   transport     30 px, 10 px above the bottom edge
import QtQuick
import Velmora.Ui

Rectangle {
    id: panel

    readonly property real side_inset: ThemeState.palette.space_10
    readonly property real area_height: Math.max(height - header.height - 30 - ThemeState.palette.space_24 - side_inset, 0)
    readonly property real viewport_height: area_height
    readonly property var sequence_measure: SequenceMetrics.measure(ProjectState.timeline)
    readonly property alias canvas: canvas_area

    color: ThemeState.palette.surface_popup
    radius: ThemeState.palette.radius_medium_b

    PanelHeaderBar {
        id: header
        objectName: "preview_header"
        width: panel.width
        text: "Preview"
        top_radius: panel.radius
    }

    PreviewCanvas {
        id: canvas_area
        objectName: "canvas_area"
        x: panel.side_inset
        y: header.height
        width: Math.max(panel.width - 2 * panel.side_inset, 0)
        height: panel.area_height
    }

    PreviewTransportBar {
        objectName: "transport_bar"
        x: panel.side_inset
        y: header.height + panel.area_height + ThemeState.palette.space_24
        width: Math.max(panel.width - 2 * panel.side_inset, 0)
        sequence_measure: panel.sequence_measure
    }
}
