// The 40 px bar at the top of the timeline panel, one row of twenty cells with 10 px at both ends
// and 4 px between them: Undo, Redo, a spacer, Split, Marker, Delete, Extract, the timecode (the
// only cell that grows, so the left group keeps to the left and the rest to the right), the
// toggles Loop, Magnet, Snap and Preview, the track height ("H-S", "H-M", "H-L"), Link, Unlink, a
// spacer, Fit, "−", the zoom slider and "+"; a 1 px divider along the bottom. Every look is a
// binding on the globals and every click runs one TimelineActions command or flips one
// TimelineState flag; edits reach the preview worker through ProjectState's callbacks.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

Item {
    id: toolbar

    readonly property var timeline: ProjectState.timeline
    readonly property real control_height: ThemeState.palette.bar_height
    readonly property real cell_height: control_height - 2 * ThemeState.palette.space_8

    // Enable flags. The expressions name what the TimelineActions queries read, so each flag is
    // worked out again when one of them changes.
    readonly property bool split_enabled: {
        timeline; TimelineState.playhead; TimelineState.selected_track_id; TimelineState.selected_clip_id;
        return TimelineActions.playhead_in_selected_clip();
    }
    readonly property bool delete_enabled: {
        TimelineState.selected_clip_id;
        return TimelineActions.has_selection();
    }
    readonly property bool extract_enabled: {
        timeline; TimelineState.selected_track_id; TimelineState.selected_clip_id;
        const span = TimelineActions.selected_clip_span();
        return span.found && !span.track_flag && span.extract_flag;
    }
    readonly property bool unlink_enabled: {
        timeline; TimelineState.selected_ids;
        return TimelineActions.selection_has_linked_clips();
    }
    readonly property string track_height_label: {
        const index = TimelineState.track_height_index;
        return index === 0 ? "H-S" : index === 2 ? "H-L" : "H-M";
    }
    // The playhead and the end of the sequence as timecodes.
    readonly property string timecode_text: {
        const s = timeline;
        const end_tick = SequenceMetrics.measure(s).end_tick;
        return SequenceMetrics.format_timecode(TimelineState.playhead, s.rate_num, s.rate_den, s.drop_frame) + " / "
               + SequenceMetrics.format_timecode(end_tick, s.rate_num, s.rate_den, s.drop_frame);
    }
    // The zoom on the slider's logarithmic 0..100 scale.
    readonly property real zoom_position: TimelineGeometry.zoom_position(TimelineState.zoom, TimelineActions.zoom_min,
                                                                         TimelineActions.zoom_max)

    readonly property alias undo_button: undo_button
    readonly property alias redo_button: redo_button
    readonly property alias split_button: split_button
    readonly property alias marker_button: marker_button
    readonly property alias delete_button: delete_button
    readonly property alias extract_button: extract_button
    readonly property alias timecode_label: timecode_label
    readonly property alias loop_button: loop_button
    readonly property alias magnet_button: magnet_button
    readonly property alias snap_button: snap_button
    readonly property alias preview_button: preview_button
    readonly property alias track_height_button: track_height_button
    readonly property alias link_button: link_button
    readonly property alias unlink_button: unlink_button
    readonly property alias fit_button: fit_button
    readonly property alias zoom_out_button: zoom_out_button
    readonly property alias zoom_slider: zoom_slider
    readonly property alias zoom_in_button: zoom_in_button
    readonly property alias divider: divider

    implicitHeight: control_height

    component Cell: TimelineToolbarButton {
        Layout.preferredWidth: button_width
        Layout.minimumWidth: button_width
        Layout.maximumWidth: button_width
        Layout.preferredHeight: height
        Layout.alignment: Qt.AlignVCenter
    }

    component Spacer: Item {
        Layout.preferredWidth: ThemeState.palette.space_8
        Layout.minimumWidth: ThemeState.palette.space_8
        Layout.maximumWidth: ThemeState.palette.space_8
        Layout.preferredHeight: toolbar.cell_height
    }

    RowLayout {
        x: ThemeState.palette.space_10
        y: 0
        width: Math.max(toolbar.width - 2 * ThemeState.palette.space_10, 0)
        height: toolbar.control_height
        spacing: ThemeState.palette.space_4

        Cell {
            id: undo_button

            caption: "Undo"
            kind: TimelineToolbarButton.Kind.Gated
            enabled_flag: ProjectState.can_undo
            onClicked: TimelineActions.undo()
        }
        Cell {
            id: redo_button

            caption: "Redo"
            kind: TimelineToolbarButton.Kind.Gated
            enabled_flag: ProjectState.can_redo
            onClicked: TimelineActions.redo()
        }
        Spacer {}
        Cell {
            id: split_button

            caption: "Split"
            kind: TimelineToolbarButton.Kind.Gated
            enabled_flag: toolbar.split_enabled
            onClicked: TimelineActions.split_at_playhead()
        }
        Cell {
            id: marker_button

            caption: "Marker"
            onClicked: TimelineActions.add_marker_at_playhead()
        }
        Cell {
            id: delete_button

            caption: "Delete"
            kind: TimelineToolbarButton.Kind.Gated
            enabled_flag: toolbar.delete_enabled
            onClicked: TimelineActions.delete_selection()
        }
        Cell {
            id: extract_button

            caption: "Extract"
            kind: TimelineToolbarButton.Kind.Gated
            enabled_flag: toolbar.extract_enabled
            onClicked: TimelineActions.extract_audio_selection()
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: Math.ceil(timecode_label.implicitWidth)
            Layout.preferredHeight: toolbar.cell_height

            ThemedText {
                id: timecode_label

                anchors.fill: parent
                text: toolbar.timecode_text
                mono: true
                text_style: ThemeState.palette.text_small
                color: ThemeState.palette.text_secondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Cell {
            id: loop_button

            caption: "Loop"
            kind: TimelineToolbarButton.Kind.Toggle
            on: TimelineState.loop_enabled
            onClicked: TimelineActions.toggle_loop()
        }
        Cell {
            id: magnet_button

            caption: "Magnet"
            kind: TimelineToolbarButton.Kind.Toggle
            on: TimelineState.magnet_enabled
            onClicked: TimelineActions.toggle_main_track_magnet()
        }
        Cell {
            id: snap_button

            caption: "Snap"
            kind: TimelineToolbarButton.Kind.Toggle
            on: TimelineState.snap_enabled
            onClicked: TimelineState.snap_enabled = !TimelineState.snap_enabled
        }
        Cell {
            id: preview_button

            caption: "Preview"
            kind: TimelineToolbarButton.Kind.Toggle
            on: TimelineState.hover_preview_enabled
            onClicked: TimelineActions.toggle_hover_preview()
        }
        Cell {
            id: track_height_button

            caption: toolbar.track_height_label
            onClicked: TimelineActions.cycle_track_height()
        }
        Cell {
            id: link_button

            caption: "Link"
            kind: TimelineToolbarButton.Kind.Toggle
            on: TimelineState.linkage_enabled
            onClicked: TimelineActions.toggle_linkage()
        }
        Cell {
            id: unlink_button

            caption: "Unlink"
            kind: TimelineToolbarButton.Kind.Gated
            enabled_flag: toolbar.unlink_enabled
            onClicked: TimelineActions.unlink_selection()
        }
        Spacer {}
        Cell {
            id: fit_button

            caption: "Fit"
            onClicked: TimelineActions.zoom_to_fit()
        }
        Cell {
            id: zoom_out_button

            caption: "\u2212"
            onClicked: TimelineActions.zoom_out_step()
        }
        ThemedSlider {
            id: zoom_slider

            Layout.preferredWidth: 110
            Layout.minimumWidth: 110
            Layout.maximumWidth: 110
            Layout.preferredHeight: toolbar.cell_height
            minimum: 0
            maximum: 100
            value: toolbar.zoom_position
            accessible_name: "Zoom"
            onMoved: v => TimelineActions.set_zoom(TimelineGeometry.zoom_at_position(v, TimelineActions.zoom_min,
                                                                                      TimelineActions.zoom_max))
        }
        Cell {
            id: zoom_in_button

            caption: "+"
            onClicked: TimelineActions.zoom_in_step()
        }
    }

    Rectangle {
        id: divider

        x: 0
        y: toolbar.control_height - height
        width: toolbar.width
        height: ThemeState.palette.hairline
        color: ThemeState.palette.divider
    }
}
