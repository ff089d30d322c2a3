// The drag and drop layer over the lanes: it turns the gestures published in TimelineViewport
// (clip moves and trims) and AppShellState (library items, operating-system files, transitions)
// into placements from the timeline geometry, draws them (ghosts, guides, the insert and
// new-track previews, the trim box, the cut highlight) and commits them on release. The ghost and
// the commit read the same placement record, so what lands is what the ghost showed; a placement
// that is unchanged or not valid commits nothing. It takes no pointer input.
//
// The body puts it in the lane content, over the lanes:   TimelineDragLayer { body: body }
import QtQuick
import Velmora.Ui

Item {
    id: overlays

    property var body: null

    // The placement of no drag: every field a reader may look at, none of them landing anywhere.
    readonly property var no_placement: ({ valid: false, found: false, insert: false, rejected: false, snapped: false,
                                           unchanged: true, start_tick: 0, length: 0, track_row: 0, guide_tick: 0,
                                           marker_tick: 0, cut_tick: 0, clip_id: "", track_id: "", moves: [], spans: [],
                                           linked: [], delta: 0 })

    readonly property var timeline: ProjectState.timeline
    readonly property real zoom: TimelineState.zoom
    readonly property real pitch: body.row_pitch
    readonly property real clip_height: Math.max(body.row_height - 5, 0)
    // Clip blocks sit centred in their lane; every clip-shaped preview does the same.
    readonly property real clip_inset: (body.row_height - clip_height) / 2
    readonly property real line_length: Math.max(body.lanes_viewport_height, body.content_height)
    readonly property int playhead: TimelineState.playhead
    // Snapping reaches 10 px on screen, at least one tick; 0 while snapping is off.
    readonly property int snap_threshold: TimelineState.snap_enabled ? Math.max(1, round_away(10 / zoom)) : 0

    function round_away(v) {
        return v < 0 ? -Math.round(-v) : Math.round(v);
    }
    function lane_y(row) {
        return (row + 1) * pitch + clip_inset;
    }
    function with_alpha(c, alpha_byte) {
        return Qt.rgba(c.r, c.g, c.b, alpha_byte / 255);
    }
    // Where a drop or move lands: the insertion point of a magnetic insert, the start otherwise.
    function drop_tick(placement) {
        return placement.insert ? placement.marker_tick : placement.start_tick;
    }
    function badge_y(row, badge_height) {
        return (row + 1) * pitch - badge_height - 4;
    }
    function timecode(tick) {
        return SequenceMetrics.format_timecode(tick, timeline.rate_num, timeline.rate_den, timeline.drop_frame);
    }
    function pointer_tick(window_x) {
        return Math.max(0, round_away((window_x - body.lanes_origin.x - body.scroll_x) / zoom));
    }
    function pointer_row(window_y) {
        return Math.floor((window_y - body.lanes_origin.y - body.scroll_y) / pitch) - 1;
    }

    // Clip move.
    readonly property bool clip_moving: TimelineViewport.move_clip_id !== "" && !TimelineViewport.move_group
    readonly property bool group_moving: TimelineViewport.move_clip_id !== "" && TimelineViewport.move_group
    readonly property int move_delta_ticks: round_away(TimelineViewport.move_offset_x / zoom)
    readonly property int move_target_row: Math.floor(((TimelineViewport.move_track_index + 1) * pitch
                                                       + TimelineViewport.move_offset_y + 0.5 * body.row_height) / pitch) - 1
    readonly property var move_placement: clip_moving
        ? TimelineGeometry.clip_move_preview(timeline, TimelineViewport.move_target_track_id, TimelineViewport.move_clip_id,
                                             move_delta_ticks, move_target_row, playhead, snap_threshold,
                                             TimelineState.magnet_enabled)
        : no_placement
    readonly property bool move_active: move_placement.valid
    readonly property var group_placement: group_moving
        ? TimelineGeometry.group_move_preview(timeline, TimelineState.selected_ids, TimelineViewport.move_target_track_id,
                                              TimelineViewport.move_clip_id, move_delta_ticks, move_target_row, playhead,
                                              snap_threshold)
        : no_placement

    // Trim.
    readonly property bool trimming: TimelineViewport.trim_clip_id !== ""
    readonly property var trim_placement: trimming
        ? TimelineGeometry.clip_trim_preview(timeline, TimelineViewport.trim_track_id, TimelineViewport.trim_clip_id,
                                             TimelineViewport.trim_start_edge, round_away(TimelineViewport.trim_delta_x / zoom),
                                             playhead, snap_threshold, TimelineState.linkage_enabled,
                                             TimelineState.magnet_enabled)
        : no_placement
    readonly property bool trim_active: trim_placement.valid

    // Library item over the body.
    readonly property bool library_inside: body.contains_window_point(AppShellState.library_drag_x, AppShellState.library_drag_y)
    readonly property bool library_hover: AppShellState.library_drag_active && library_inside
    readonly property var library_placement: library_hover ? place_library_drop() : no_placement

    function place_library_drop() {
        return TimelineGeometry.library_drop_preview(timeline, AppShellState.library_drag_kind,
                                                     AppShellState.library_drag_length,
                                                     pointer_tick(AppShellState.library_drag_x),
                                                     pointer_row(AppShellState.library_drag_y), playhead, snap_threshold,
                                                     TimelineState.magnet_enabled);
    }

    // Operating-system files over the body: three seconds of frames until they are imported, no snapping.
    readonly property int file_drop_length: Math.trunc(Math.max(1, timeline.rate_num * 3.0 / Math.max(timeline.rate_den, 1)))
    readonly property bool file_hover: AppShellState.file_drag_active && AppShellState.file_drag_x >= 0
                                       && body.contains_window_point(AppShellState.file_drag_x, AppShellState.file_drag_y)
    readonly property var file_placement: file_hover
        ? TimelineGeometry.library_drop_preview(timeline, AppShellState.file_drag_audio_only ? 1 : 0, file_drop_length,
                                                pointer_tick(AppShellState.file_drag_x),
                                                pointer_row(AppShellState.file_drag_y), playhead, 0,
                                                TimelineState.magnet_enabled)
        : no_placement

    // Transition over the body: the cut it would go on.
    readonly property bool transition_hover: AppShellState.transition_drag_active
                                             && body.contains_window_point(AppShellState.transition_drag_x,
                                                                           AppShellState.transition_drag_y)
    readonly property var cut_target: transition_hover
        ? TimelineGeometry.cut_hit(timeline, pointer_tick(AppShellState.transition_drag_x),
                                   pointer_row(AppShellState.transition_drag_y), snap_threshold)
        : no_placement
    readonly property bool cut_found: cut_target.found
    // The transition source moves its pointer to -10000 as it releases: the last target shown over
    // the body is the one dropped. Leaving the body any other way takes the target back.
    property var last_cut: null

    onCut_targetChanged: if (transition_hover) last_cut = cut_target
    onTransition_hoverChanged: {
        if (!transition_hover && AppShellState.transition_drag_x !== -10000)
            last_cut = null;
    }

    function end_move() {
        if (group_moving && group_placement.valid && !group_placement.unchanged) {
            ProjectState.move_clip_group(group_placement.moves);
        } else if (clip_moving && move_active && !move_placement.unchanged) {
            // A rejected place means a new track at the row.
            ProjectState.move_clip(TimelineViewport.move_clip_id, move_placement.rejected ? "" : move_placement.track_id,
                                   move_placement.start_tick, move_placement.track_row, move_placement.insert);
        }
        TimelineViewport.move_clip_id = "";
        TimelineViewport.move_target_track_id = "";
        TimelineViewport.move_group = false;
        TimelineViewport.move_offset_x = 0;
        TimelineViewport.move_offset_y = 0;
        TimelineViewport.move_commit_requested = false;
    }

    function end_trim() {
        if (trim_active && !trim_placement.unchanged)
            ProjectState.trim_clip(TimelineViewport.trim_clip_id, trim_placement.start_tick, trim_placement.length);
        TimelineViewport.trim_clip_id = "";
        TimelineViewport.trim_track_id = "";
        TimelineViewport.trim_delta_x = 0;
        TimelineViewport.trim_commit_requested = false;
    }

    // A drag that ends over the body lands where its ghost was; one that ends elsewhere commits nothing.
    function end_library_drag() {
        if (!library_inside)
            return;
        const p = place_library_drop();
        if (AppShellState.library_drag_key !== "")
            ProjectState.drop_import_files(AppShellState.library_drag_key, p.track_id, p.start_tick, p.track_row,
                                          AppShellState.library_drag_length);
        else if (AppShellState.library_drag_media_id !== "")
            ProjectState.drop_library_media(AppShellState.library_drag_media_id, p.track_id, p.start_tick, p.track_row,
                                            p.insert);
    }

    function end_transition_drag() {
        const cut = last_cut;
        last_cut = null;
        if (cut !== null && cut.found && AppShellState.transition_drag_id !== "")
            EffectsState.add_transition(cut.clip_id, AppShellState.transition_drag_id);
    }

    Connections {
        target: TimelineViewport
        function onMove_commit_requestedChanged() {
            if (TimelineViewport.move_commit_requested)
                overlays.end_move();
        }
        function onTrim_commit_requestedChanged() {
            if (TimelineViewport.trim_commit_requested)
                overlays.end_trim();
        }
    }

    Connections {
        target: AppShellState
        function onLibrary_drag_activeChanged() {
            if (!AppShellState.library_drag_active)
                overlays.end_library_drag();
        }
        function onTransition_drag_activeChanged() {
            if (AppShellState.transition_drag_active)
                overlays.last_cut = null;
            else
                overlays.end_transition_drag();
        }
    }

    // Where the moved clip lands on an existing track.
    Loader {
        objectName: "clip_move_ghost"
        active: overlays.clip_moving && overlays.move_active && !overlays.move_placement.insert && !overlays.move_placement.rejected
        sourceComponent: TimelineClipGhost {
            x: overlays.move_placement.start_tick * overlays.zoom
            y: overlays.lane_y(overlays.move_placement.track_row)
            width: overlays.move_placement.length * overlays.zoom
            height: overlays.clip_height
            color: overlays.with_alpha(TimelineViewport.move_clip_color, 76)
            border.color: "#FFFFFF"
        }
    }

    // No track takes the clip: a new track opens at the row, shown by a line between the lanes and the box in it.
    Loader {
        objectName: "new_track_line"
        active: overlays.clip_moving && overlays.move_active && overlays.move_placement.rejected
        sourceComponent: TimelineGuideLine {
            horizontal: true
            line_width: 2
            line_position: (overlays.move_placement.track_row + 1) * overlays.pitch - 0.5 * overlays.body.row_gap - 1
            line_length: overlays.width
        }
    }

    // Half a clip high, centred on the middle of the gap where the new track opens.
    Loader {
        objectName: "new_track_ghost"
        active: overlays.clip_moving && overlays.move_active && overlays.move_placement.rejected
        sourceComponent: TimelineClipGhost {
            x: overlays.move_placement.start_tick * overlays.zoom
            y: (overlays.move_placement.track_row + 1) * overlays.pitch - 0.5 * overlays.body.row_gap
               - overlays.clip_height * 0.25
            width: overlays.move_placement.length * overlays.zoom
            height: overlays.clip_height * 0.5
            color: overlays.with_alpha(TimelineViewport.move_clip_color, 76)
            border.color: ThemeState.palette.accent
        }
    }

    // A magnetic insert: a box from the insertion point as long as the item, and a haloed line on
    // that point reaching 2 px past the box. A move that would change nothing shows it in grey.
    Component {
        id: insert_preview

        Item {
            id: insert

            property var placement: overlays.no_placement
            property int box_length: 0
            property bool grey: false
            readonly property real mark_x: placement.marker_tick * overlays.zoom
            readonly property real lane_top: (placement.track_row + 1) * overlays.pitch
            readonly property color grey_colour: "#9AA0A6"
            readonly property color tone: grey ? grey_colour : ThemeState.palette.accent

            TimelineClipGhost {
                x: insert.mark_x
                y: insert.lane_top
                width: insert.box_length * overlays.zoom
                height: overlays.clip_height
                color: insert.grey ? overlays.with_alpha(insert.grey_colour, 51) : overlays.with_alpha(ThemeState.palette.accent, 71)
                border.color: insert.tone
            }
            Rectangle {
                objectName: "insert_halo"
                x: insert.mark_x - 4.5
                y: insert.lane_top - 2
                width: 9
                height: overlays.body.row_height - 1
                radius: 4.5
                color: insert.grey ? overlays.with_alpha(insert.grey_colour, 77) : overlays.with_alpha(ThemeState.palette.accent, 89)
            }
            Rectangle {
                objectName: "insert_line"
                x: insert.mark_x - 1.5
                y: insert.lane_top - 2
                width: 3
                height: overlays.body.row_height - 1
                color: insert.tone
            }
        }
    }

    Loader {
        objectName: "clip_move_insert_preview"
        active: overlays.clip_moving && overlays.move_active && overlays.move_placement.insert
        sourceComponent: insert_preview
        onLoaded: {
            item.placement = Qt.binding(() => overlays.move_placement);
            item.box_length = Qt.binding(() => overlays.move_placement.length);
            item.grey = Qt.binding(() => overlays.move_placement.unchanged);
        }
    }

    Loader {
        objectName: "media_drop_insert_preview"
        active: overlays.library_hover && overlays.library_placement.insert
        sourceComponent: insert_preview
        onLoaded: {
            item.placement = Qt.binding(() => overlays.library_placement);
            item.box_length = Qt.binding(() => AppShellState.library_drag_length);
        }
    }

    Loader {
        objectName: "media_drop_ghost"
        active: overlays.library_hover && !overlays.library_placement.insert
        sourceComponent: TimelineClipGhost {
            x: overlays.library_placement.start_tick * overlays.zoom
            y: overlays.lane_y(overlays.library_placement.track_row)
            width: AppShellState.library_drag_length * overlays.zoom
            height: overlays.clip_height
            color: overlays.with_alpha(ThemeState.palette.accent, 76)
            border.color: ThemeState.palette.accent
            label: AppShellState.library_drag_label
        }
    }

    Loader {
        objectName: "media_drop_snap_line"
        active: overlays.library_hover && overlays.library_placement.snapped
        sourceComponent: TimelineGuideLine {
            line_position: overlays.library_placement.guide_tick * overlays.zoom
            line_length: overlays.line_length
        }
    }

    Loader {
        objectName: "file_drop_insert_preview"
        active: overlays.file_hover && overlays.file_placement.insert
        sourceComponent: insert_preview
        onLoaded: {
            item.placement = Qt.binding(() => overlays.file_placement);
            item.box_length = Qt.binding(() => overlays.file_drop_length);
        }
    }

    Loader {
        objectName: "file_drop_ghost"
        active: overlays.file_hover && !overlays.file_placement.insert
        sourceComponent: TimelineClipGhost {
            x: overlays.file_placement.start_tick * overlays.zoom
            y: overlays.lane_y(overlays.file_placement.track_row)
            width: overlays.file_drop_length * overlays.zoom
            height: overlays.clip_height
            color: overlays.with_alpha(ThemeState.palette.accent, 76)
            border.color: ThemeState.palette.accent
        }
    }

    // The badges: a hint over a file drop, the landing time over a drop or a move, the new length
    // and its change over a trim. Each sits 4 px above the lane it is about.
    Loader {
        objectName: "file_drop_badge"
        active: overlays.file_hover
        sourceComponent: TimelineHintPill {
            x: overlays.drop_tick(overlays.file_placement) * overlays.zoom
            y: overlays.badge_y(overlays.file_placement.track_row, height)
            text: AppShellState.file_drag_count > 1 ? "Drop to add " + AppShellState.file_drag_count + " files" : "Drop to add"
        }
    }

    Loader {
        objectName: "media_drop_time_badge"
        active: overlays.library_hover
        sourceComponent: TimelineHintPill {
            x: overlays.drop_tick(overlays.library_placement) * overlays.zoom - width / 2
            y: overlays.badge_y(overlays.library_placement.track_row, height)
            text: overlays.timecode(overlays.drop_tick(overlays.library_placement))
        }
    }

    Loader {
        objectName: "move_time_badge"
        active: (overlays.clip_moving && overlays.move_active) || (overlays.group_moving && overlays.group_placement.valid)
        sourceComponent: TimelineHintPill {
            x: TimelineViewport.move_clip_start * overlays.zoom + TimelineViewport.move_offset_x + width / 2
            y: overlays.badge_y(TimelineViewport.move_track_index, height) + TimelineViewport.move_offset_y
            text: overlays.timecode(overlays.group_moving ? TimelineViewport.move_clip_start + overlays.group_placement.delta
                                                          : overlays.drop_tick(overlays.move_placement))
        }
    }

    Loader {
        objectName: "trim_time_badge"
        active: overlays.trimming && overlays.trim_active
        sourceComponent: TimelineHintPill {
            readonly property int length: overlays.trim_placement.length
            readonly property int change: length - TimelineViewport.trim_clip_length

            x: (overlays.trim_placement.start_tick + (TimelineViewport.trim_start_edge ? 0 : length)) * overlays.zoom - width / 2
            y: overlays.badge_y(TimelineViewport.trim_track_index, height)
            text: overlays.timecode(length) + "  " + (change >= 0 ? "+" : "") + change
        }
    }

    Loader {
        objectName: "clip_move_snap_line"
        active: overlays.clip_moving && overlays.move_active && overlays.move_placement.snapped
        sourceComponent: TimelineGuideLine {
            line_position: overlays.move_placement.guide_tick * overlays.zoom
            line_length: overlays.line_length
        }
    }

    Loader {
        objectName: "group_move_snap_line"
        active: overlays.group_moving && overlays.group_placement.valid
                && overlays.group_placement.snapped
        sourceComponent: TimelineGuideLine {
            line_position: overlays.group_placement.guide_tick * overlays.zoom
            line_length: overlays.line_length
        }
    }

    // A group move: where each selected clip lands, then the clips themselves following the
    // pointer (red edged while the group has no place).
    Component {
        id: ghost_layer

        TimelineGhostLayer {
            pitch: overlays.pitch
            inset: overlays.clip_inset
            clip_height: overlays.clip_height
        }
    }

    Loader {
        objectName: "group_landing_ghosts"
        active: overlays.group_moving && overlays.group_placement.valid
        sourceComponent: ghost_layer
        onLoaded: {
            item.rows = Qt.binding(() => overlays.group_placement.spans);
            item.alpha_byte = 76;
        }
    }

    Loader {
        objectName: "group_floating_ghosts"
        active: overlays.group_moving
        sourceComponent: ghost_layer
        onLoaded: {
            item.rows = Qt.binding(() => TimelineGeometry.selection_spans(overlays.timeline, TimelineState.selected_ids));
            item.offset_x = Qt.binding(() => TimelineViewport.move_offset_x);
            item.offset_y = Qt.binding(() => TimelineViewport.move_offset_y);
            item.alpha_byte = 217;
            item.edge_color = Qt.binding(() => overlays.group_placement.valid ? "#FFFFFF" : "#FF5555");
        }
    }

    // The linked clips a trim takes along, as they would be after it.
    Loader {
        objectName: "trim_linked_ghosts"
        active: overlays.trimming && overlays.trim_active
        sourceComponent: ghost_layer
        onLoaded: {
            item.rows = Qt.binding(() => overlays.trim_placement.linked ?? []);
            item.alpha_byte = 229;
        }
    }

    // The trimmed clip's new extent, with a white mark on the dragged edge.
    Loader {
        objectName: "trim_box"
        active: overlays.trimming && overlays.trim_active
        sourceComponent: TimelineClipGhost {
            id: trim_box

            x: overlays.trim_placement.start_tick * overlays.zoom
            y: overlays.lane_y(TimelineViewport.trim_track_index)
            width: overlays.trim_placement.length * overlays.zoom
            height: overlays.clip_height
            color: overlays.with_alpha(TimelineViewport.trim_clip_color, 229)
            border.color: TimelineViewport.trim_start_edge ? "transparent" : "#FFFFFF"

            Rectangle {
                x: TimelineViewport.trim_start_edge ? 0 : trim_box.width - 2
                width: 2
                height: trim_box.height
                color: "#FFFFFF"
            }
        }
    }

    Loader {
        objectName: "trim_snap_line"
        active: overlays.trimming && overlays.trim_active && overlays.trim_placement.snapped
        sourceComponent: TimelineGuideLine {
            line_position: overlays.trim_placement.guide_tick * overlays.zoom
            line_length: overlays.line_length
        }
    }

    // The moved clip itself, following the pointer.
    Loader {
        objectName: "dragged_clip_ghost"
        active: overlays.clip_moving
        sourceComponent: TimelineClipGhost {
            x: TimelineViewport.move_clip_start * overlays.zoom + TimelineViewport.move_offset_x
            y: overlays.lane_y(TimelineViewport.move_track_index) + TimelineViewport.move_offset_y
            width: TimelineViewport.move_clip_length * overlays.zoom
            height: overlays.clip_height
            color: overlays.with_alpha(TimelineViewport.move_clip_color, 217)
            border.color: "#FFFFFF"
            label: TimelineViewport.move_clip_label
        }
    }

    // The cut a dragged transition would go on: a 12 px box centred on it, in a fixed magenta that
    // reads over every lane colour.
    Loader {
        objectName: "cut_drop_highlight"
        active: overlays.transition_hover && overlays.cut_found
        sourceComponent: Rectangle {
            x: overlays.cut_target.cut_tick * overlays.zoom - 6
            y: overlays.lane_y(overlays.cut_target.track_row)
            width: 12
            height: overlays.clip_height
            radius: 2
            color: Qt.rgba(0xC8 / 255, 0x4A / 255, 0x8F / 255, 34 / 255)
            border.width: 2
            border.color: "#C84A8F"
        }
    }
}
