// The export dialog: where the MP4 goes, its resolution and frame rate, Export and Cancel, then
// the running export's progress and its result. It keeps no export state of its own: it reads
// ExportDialogState and raises its callbacks; the application writes the progress there.
//
//   idle        nothing below the options    "Cancel", "Export"
//   exporting   progress view                "Cancel export"
//   succeeded   result view                  "Open", "Done"
//   failed      result view                  "Close"
//
// A layer over the window's content: the scrim takes every press, so nothing under it reacts and
// a click outside the panel does nothing. Keys are the main window's (Escape closes while idle).
import QtQuick
import Velmora.Ui

ModalBackdrop {
    id: dialog

    readonly property bool idle: !ExportDialogState.export_running && !ExportDialogState.export_succeeded
                                 && !ExportDialogState.export_failed
    readonly property real content_width: 480 - 2 * ThemeState.palette.space_24
    readonly property real panel_height: column.implicitHeight + 2 * ThemeState.palette.space_24
    readonly property real panel_y: (height - panel_height) * 0.5
    readonly property real browse_width: browse_label.implicitWidth + 2 * ThemeState.palette.space_16
    readonly property var resolution_heights: [0, 2160, 1440, 1080, 720, 480]
    readonly property var frame_rate_values: [0, 24, 25, 30, 50, 60]
    signal browse()

    onBrowse: ExportDialogState.choose_export_destination()

    // Clears the progress record (the destination stays) and closes the dialog.
    function export_dialog_reset_progress() {
        ExportDialogState.reset();
        AppShellState.export_dialog_open = false;
    }
    // Run by the host right after creating the dialog: a running export keeps its progress on
    // show; anything else starts from the empty form.
    function start_up() {
        if (!ExportDialogState.export_running) ExportDialogState.reset();
    }
    // The list entry at the index, 0 outside the list.
    function value_at(list, index) {
        return index >= 0 && index < list.length ? list[index] : 0;
    }

    CardShadow {
        x: panel.x
        y: panel.y
        width: panel.width
        height: panel.height
        radius: ThemeState.palette.radius_large
    }

    Rectangle {
        id: panel
        objectName: "panel"
        x: (dialog.width - 480) * 0.5
        y: dialog.panel_y
        width: 480
        height: dialog.panel_height
        radius: ThemeState.palette.radius_large
        color: ThemeState.palette.surface_raised
        border.width: 1
        border.color: "#14ffffff"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: column
            x: ThemeState.palette.space_24
            y: ThemeState.palette.space_24
            width: dialog.content_width
            spacing: ThemeState.palette.space_16

            Item {
                id: header_row
                width: column.width
                height: Math.max(title.implicitHeight, 26)

                ThemedText {
                    id: title
                    width: parent.width - 26
                    height: parent.height
                    text: "Export"
                    text_style: ThemeState.palette.text_title
                    verticalAlignment: Text.AlignVCenter
                }

                Item {
                    id: close_button
                    objectName: "close_button"
                    x: parent.width - 26
                    width: 26
                    height: 26
                    opacity: dialog.idle ? 1.0 : 0.3

                    Rectangle {
                        anchors.fill: parent
                        radius: ThemeState.palette.radius_small
                        color: close_touch.containsMouse && dialog.idle ? "#14ffffff" : "transparent"

                        ThemedText {
                            width: 26
                            height: 26
                            text: "✕"
                            color: ThemeState.palette.text_secondary
                            text_style: ThemeState.palette.text_label
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }

                        MouseArea {
                            id: close_touch
                            anchors.fill: parent
                            hoverEnabled: true
                            enabled: dialog.idle
                            onClicked: dialog.export_dialog_reset_progress()
                        }
                    }
                }
            }

            Row {
                id: destination_row
                width: column.width
                height: 26
                spacing: ThemeState.palette.space_8

                DialogFieldLabel {
                    height: parent.height
                    text: "Save to"
                }

                Rectangle {
                    id: destination_field
                    width: column.width - 96 - 2 * ThemeState.palette.space_8 - dialog.browse_width
                    height: 26
                    radius: ThemeState.palette.radius_small
                    color: "#40000000"
                    border.width: 1
                    border.color: "#14ffffff"

                    ThemedText {
                        id: destination_text
                        objectName: "destination_text"
                        x: ThemeState.palette.space_8
                        width: destination_field.width - 2 * ThemeState.palette.space_8
                        height: 26
                        text: ExportDialogState.export_destination === "" ? "Choose a destination…"
                                                                          : ExportDialogState.export_destination
                        color: ExportDialogState.export_destination === "" ? ThemeState.palette.text_muted
                                                                          : ThemeState.palette.text_primary
                        text_style: ThemeState.palette.text_small
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }

                Item {
                    id: browse_button
                    objectName: "browse_button"
                    width: dialog.browse_width
                    height: 26
                    opacity: dialog.idle ? 1.0 : 0.35

                    Rectangle {
                        anchors.fill: parent
                        radius: ThemeState.palette.radius_small
                        color: browse_touch.containsMouse && dialog.idle ? "#14ffffff" : "transparent"
                        border.width: 1
                        border.color: "#22ffffff"

                        ThemedText {
                            id: browse_label
                            width: dialog.browse_width
                            height: 26
                            text: "Browse…"
                            text_style: ThemeState.palette.text_label
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }

                        MouseArea {
                            id: browse_touch
                            anchors.fill: parent
                            hoverEnabled: true
                            enabled: dialog.idle
                            onClicked: dialog.browse()
                        }
                    }
                }
            }

            Row {
                id: resolution_row
                width: column.width
                height: Math.max(32, resolution_select.implicitHeight)
                spacing: ThemeState.palette.space_8
                z: resolution_select.expanded ? 1 : 0

                DialogFieldLabel {
                    height: parent.height
                    text: "Resolution"
                }

                DialogDropdown {
                    id: resolution_select
                    objectName: "resolution_select"
                    width: Math.max(160, column.width - 96 - ThemeState.palette.space_8)
                    height: parent.height
                    enabled: dialog.idle
                    dropdown_options: ["Original (canvas)", "2160p (4K)", "1440p", "1080p", "720p", "480p"]
                }
            }

            Row {
                id: frame_rate_row
                width: column.width
                height: Math.max(32, frame_rate_select.implicitHeight)
                spacing: ThemeState.palette.space_8
                z: frame_rate_select.expanded ? 1 : 0

                DialogFieldLabel {
                    height: parent.height
                    text: "Frame rate"
                }

                DialogDropdown {
                    id: frame_rate_select
                    objectName: "frame_rate_select"
                    width: Math.max(160, column.width - 96 - ThemeState.palette.space_8)
                    height: parent.height
                    enabled: dialog.idle
                    dropdown_options: ["Timeline (project)", "24 fps", "25 fps", "30 fps", "50 fps", "60 fps"]
                }
            }

            Loader {
                objectName: "progress_slot"
                active: ExportDialogState.export_running
                visible: active
                sourceComponent: ExportProgressView {}
            }

            Loader {
                objectName: "result_slot"
                active: ExportDialogState.export_succeeded || ExportDialogState.export_failed
                visible: active
                sourceComponent: ExportResultView {}
            }

            Item {
                id: footer_row
                width: column.width
                height: 26

                Row {
                    anchors.right: parent.right
                    height: 26
                    spacing: ThemeState.palette.space_8

                    Loader {
                        active: dialog.idle
                        visible: active
                        sourceComponent: OutlineButton {
                            objectName: "cancel_button"
                            text: "Cancel"
                            onClicked: dialog.export_dialog_reset_progress()
                        }
                    }
                    Loader {
                        active: dialog.idle
                        visible: active
                        sourceComponent: AccentButton {
                            objectName: "start_export_button"
                            text: "Export"
                            enabled: ExportDialogState.export_destination !== ""
                            onClicked: ExportDialogState.start_export(ExportDialogState.export_destination,
                                    dialog.value_at(dialog.resolution_heights, resolution_select.dropdown_selected_index),
                                    dialog.value_at(dialog.frame_rate_values, frame_rate_select.dropdown_selected_index))
                        }
                    }
                    Loader {
                        active: ExportDialogState.export_running
                        visible: active
                        sourceComponent: OutlineButton {
                            objectName: "cancel_export_button"
                            text: "Cancel export"
                            onClicked: ExportDialogState.cancel_export()
                        }
                    }
                    Loader {
                        active: ExportDialogState.export_succeeded
                        visible: active
                        sourceComponent: OutlineButton {
                            objectName: "open_output_button"
                            text: "Open"
                            onClicked: ExportDialogState.reveal_export_output()
                        }
                    }
                    Loader {
                        active: ExportDialogState.export_succeeded || ExportDialogState.export_failed
                        visible: active
                        sourceComponent: AccentButton {
                            objectName: "done_button"
                            text: ExportDialogState.export_succeeded ? "Done" : "Close"
                            onClicked: dialog.export_dialog_reset_progress()
                        }
                    }
                }
            }
        }
    }
}
