// The editor while a project is open: the top bar across the window and, under it, the working
// area: one row of columns (library, preview, inspector, assistant) over the timeline, with the
// resize handles between them. It draws nothing of its own; the 8 px margins and an empty slot
// show the window's background.
//
//   top bar                                                   (window width × 40)
//   ┌ 8 ┬─────────┬─┬─────────┬─┬───────────┬─┬───────────┬ 8 ┐
//   │   │ library │▐│ preview │▐│ inspector │▐│ assistant │   │   main row
//   │   ├─────────┴─┴─────────┴─┴───────────┴─┴───────────┤   │
//   │   │ ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄ timeline handle ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄ │   │   5 px
//   │   │ timeline                                         │   │   timeline_height
//   └───┴─────────────────── 8 ────────────────────────────┴───┘
//
// Each side panel and the timeline exist, with their handle, only while their AppShellState flag
// is set; a hidden one takes no room. Their sizes are the window's four lengths (panel_sizes),
// so they survive while the body and its panels are rebuilt; the handles change them within
// 350..800 px (columns) and 280..800 px (timeline).
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

Item {
    id: body

    // The object holding library_width, inspector_width, assistant_width and timeline_height: the
    // main window. Standalone (tests, previews) the body keeps its own at the defaults.
    property QtObject panel_sizes: own_sizes

    readonly property real gap: ThemeState.palette.space_8
    readonly property real spacing: ThemeState.palette.space_none
    readonly property real handle_size: ThemeState.palette.splitter_thickness

    readonly property real library_slot_width: AppShellState.library_visible ? panel_sizes.library_width : 0
    readonly property real library_handle_width: AppShellState.library_visible ? handle_size : 0
    readonly property real inspector_handle_width: AppShellState.inspector_visible ? handle_size : 0
    readonly property real inspector_slot_width: AppShellState.inspector_visible ? panel_sizes.inspector_width : 0
    readonly property real assistant_handle_width: AppShellState.assistant_visible ? handle_size : 0
    readonly property real assistant_slot_width: AppShellState.assistant_visible ? panel_sizes.assistant_width : 0
    readonly property real timeline_handle_height: AppShellState.timeline_visible ? handle_size : 0
    readonly property real timeline_slot_height: AppShellState.timeline_visible ? panel_sizes.timeline_height : 0
    readonly property real row_width: width - 2 * gap
    readonly property real main_row_height: main_row.height

    // The panels of the columns; a panel other parts of the editor build is an empty host until
    // it lands.
    property Component library_panel: LibraryPanel { objectName: "library_panel" }
    property Component inspector_panel: Item { objectName: "inspector_panel" }
    property Component assistant_panel: Item { objectName: "assistant_panel" }
    property Component timeline_panel: TimelineBody { objectName: "timeline_panel" }

    QtObject {
        id: own_sizes
        property real library_width: 350
        property real inspector_width: 350
        property real assistant_width: 350
        property real timeline_height: 400
    }

    // A cell that holds one conditional child: the panel or handle exists while `shown`.
    component Slot: Item {
        property bool shown: false
        property Component content
        readonly property Item child: loader.item

        Loader {
            id: loader
            anchors.fill: parent
            active: parent.shown
            sourceComponent: parent.content
        }
    }

    EditorTopBar {
        id: top_bar
        objectName: "top_bar"
        width: body.width
    }

    Item {
        id: body_column
        objectName: "body_column"
        y: top_bar.height
        width: body.width
        height: body.height - top_bar.height

        ColumnLayout {
            objectName: "column_layout"
            x: body.gap
            y: body.spacing
            width: body.row_width
            height: body_column.height - body.spacing - body.gap
            spacing: body.spacing

            Item {
                id: main_row
                objectName: "main_row"
                Layout.fillWidth: true
                Layout.fillHeight: true

                RowLayout {
                    objectName: "row_layout"
                    anchors.fill: parent
                    spacing: body.spacing

                    Slot {
                        id: library_slot
                        objectName: "library_slot"
                        Layout.fillHeight: true
                        Layout.preferredWidth: body.library_slot_width
                        Layout.minimumWidth: body.library_slot_width
                        Layout.maximumWidth: body.library_slot_width
                        shown: AppShellState.library_visible
                        content: body.library_panel
                    }
                    Slot {
                        objectName: "library_handle_slot"
                        Layout.fillHeight: true
                        Layout.preferredWidth: body.library_handle_width
                        Layout.minimumWidth: body.library_handle_width
                        Layout.maximumWidth: body.library_handle_width
                        shown: AppShellState.library_visible
                        content: PanelResizeHandle {
                            objectName: "library_handle"
                            size: body.panel_sizes.library_width
                            growth: 1
                            onResized: (size) => body.panel_sizes.library_width = size
                        }
                    }
                    // The preview panel takes what the columns leave.
                    Item {
                        id: preview_host
                        objectName: "preview_host"
                        Layout.fillHeight: true
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                    }
                    Slot {
                        objectName: "inspector_handle_slot"
                        Layout.fillHeight: true
                        Layout.preferredWidth: body.inspector_handle_width
                        Layout.minimumWidth: body.inspector_handle_width
                        Layout.maximumWidth: body.inspector_handle_width
                        shown: AppShellState.inspector_visible
                        content: PanelResizeHandle {
                            objectName: "inspector_handle"
                            size: body.panel_sizes.inspector_width
                            growth: -1
                            onResized: (size) => body.panel_sizes.inspector_width = size
                        }
                    }
                    Slot {
                        objectName: "inspector_slot"
                        Layout.fillHeight: true
                        Layout.preferredWidth: body.inspector_slot_width
                        Layout.minimumWidth: body.inspector_slot_width
                        Layout.maximumWidth: body.inspector_slot_width
                        shown: AppShellState.inspector_visible
                        content: body.inspector_panel
                    }
                    Slot {
                        objectName: "assistant_handle_slot"
                        Layout.fillHeight: true
                        Layout.preferredWidth: body.assistant_handle_width
                        Layout.minimumWidth: body.assistant_handle_width
                        Layout.maximumWidth: body.assistant_handle_width
                        shown: AppShellState.assistant_visible
                        content: PanelResizeHandle {
                            objectName: "assistant_handle"
                            size: body.panel_sizes.assistant_width
                            growth: -1
                            onResized: (size) => body.panel_sizes.assistant_width = size
                        }
                    }
                    Slot {
                        objectName: "assistant_slot"
                        Layout.fillHeight: true
                        Layout.preferredWidth: body.assistant_slot_width
                        Layout.minimumWidth: body.assistant_slot_width
                        Layout.maximumWidth: body.assistant_slot_width
                        shown: AppShellState.assistant_visible
                        content: body.assistant_panel
                    }
                }
            }

            Slot {
                objectName: "timeline_handle_slot"
                Layout.fillWidth: true
                Layout.preferredHeight: body.timeline_handle_height
                Layout.minimumHeight: body.timeline_handle_height
                Layout.maximumHeight: body.timeline_handle_height
                shown: AppShellState.timeline_visible
                content: PanelResizeHandle {
                    objectName: "timeline_handle"
                    size: body.panel_sizes.timeline_height
                    growth: -1
                    vertical: true
                    minimum: ThemeState.palette.timeline_min_height
                    maximum: ThemeState.palette.timeline_max_height
                    onResized: (size) => body.panel_sizes.timeline_height = size
                }
            }
            Slot {
                objectName: "timeline_slot"
                Layout.fillWidth: true
                Layout.preferredHeight: body.timeline_slot_height
                Layout.minimumHeight: body.timeline_slot_height
                Layout.maximumHeight: body.timeline_slot_height
                shown: AppShellState.timeline_visible
                content: body.timeline_panel
            }
        }
    }
}
