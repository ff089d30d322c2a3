// The timeline panel's body: the 40 px toolbar, the 30 px ruler row and the tracks area, split
// into the 100 px track header column and the lanes (each starting 160 px from the left edge),
// with the transitions drawn over the clips of their lanes.
// It holds no project data: it draws ProjectState.timeline at TimelineState's zoom and
// TimelineViewport's scroll, and turns the pointer into those globals and ProjectState's
// callbacks. Every position and limit comes from the timeline geometry (TimelineGeometry,
// TimelineInteraction), which the same calls use to decide what an edit commits.
//
// The editor places it and gives it a size:   TimelineBody { anchors.fill: parent }
import QtQuick
import Velmora.Ui

Rectangle {
    id: body

    // Layout of the body (its rows and columns).
    readonly property real toolbar_height: ThemeState.palette.bar_height
    readonly property real ruler_height: 30
    readonly property real header_width: 100
    readonly property real column_spacing: 60
    readonly property real lanes_x: header_width + column_spacing
    readonly property real lanes_y: toolbar_height + ruler_height
    readonly property real lanes_width: Math.max(width - lanes_x, 0)
    readonly property real lanes_viewport_height: Math.max(height - lanes_y, 0)

    // The view: rows, content size and scroll limits at the current zoom and track height.
    readonly property var timeline: ProjectState.timeline
    readonly property var tracks: timeline.tracks
    readonly property real zoom: TimelineState.zoom
    readonly property real row_gap: ThemeState.palette.space_8
    readonly property var layout: TimelineGeometry.view_layout(timeline, zoom, TimelineState.track_height_index,
                                                               row_gap, lanes_width, lanes_viewport_height)
    readonly property real row_height: layout.row_height
    readonly property real row_pitch: layout.row_pitch
    readonly property real content_width: layout.content_width
    readonly property real content_height: layout.content_height
    readonly property real min_scroll_x: layout.lowest_scroll_x
    readonly property real min_scroll_y: layout.lowest_scroll_y
    readonly property bool can_scroll_horizontally: layout.can_scroll_horizontally
    readonly property real playhead_x: TimelineState.playhead * zoom
    readonly property real scroll_x: TimelineViewport.scroll_x
    readonly property real scroll_y: TimelineViewport.scroll_y

    // Gestures that keep the hover preview away, and the rubber band's press.
    readonly property bool clip_drag_active: TimelineViewport.move_clip_id !== ""
    readonly property bool trim_active: TimelineViewport.trim_clip_id !== ""
    readonly property bool library_drop_active: AppShellState.library_drag_active
                                                && contains_window_point(AppShellState.library_drag_x, AppShellState.library_drag_y)
    readonly property bool file_drop_active: AppShellState.file_drag_active
                                             && contains_window_point(AppShellState.file_drag_x, AppShellState.file_drag_y)
    readonly property bool transition_drop_active: AppShellState.transition_drag_active
                                                   && contains_window_point(AppShellState.transition_drag_x, AppShellState.transition_drag_y)
    readonly property bool hover_scrub_allowed: !clip_drag_active && !trim_active && !TimelineViewport.marquee_active
                                                && !library_drop_active && !transition_drop_active
    property bool marquee_pressed: false
    readonly property bool lanes_hovered: lanes_hover.hovered

    // The horizontal scroll bar shows after the first scroll or zoom, bright while the view moves.
    property real scroll_indicator_opacity: 0
    property real pinch_base_zoom: zoom

    // Edge auto-scroll while a clip is moved or trimmed or a library item hovers over the body.
    readonly property bool autoscroll_armed: clip_drag_active || trim_active || library_drop_active
    readonly property bool autoscroll_vertical_armed: clip_drag_active || library_drop_active
    readonly property real drag_pointer_x: library_drop_active ? AppShellState.library_drag_x : TimelineViewport.drag_pointer_x
    readonly property real drag_pointer_y: library_drop_active ? AppShellState.library_drag_y : TimelineViewport.drag_pointer_y
    readonly property real autoscroll_speed_x: autoscroll_armed
                                               ? TimelineGeometry.autoscroll_speed(drag_pointer_x, lanes_origin.x, lanes_width) : 0
    readonly property real autoscroll_speed_y: autoscroll_armed && autoscroll_vertical_armed
                                               ? TimelineGeometry.autoscroll_speed(drag_pointer_y, lanes_origin.y, lanes_viewport_height) : 0

    // Window positions of the body and of its lanes, published for the window's drag and drop.
    property point body_origin: Qt.point(0, 0)
    property point lanes_origin: Qt.point(0, 0)
    readonly property real geometry_key: body_origin.x + body_origin.y + width + height + lanes_origin.x
                                         + lanes_origin.y + row_pitch

    readonly property alias toolbar: toolbar
    readonly property alias ruler: ruler
    readonly property alias header_list: header_list
    readonly property alias lanes_area: lanes_area
    readonly property alias lane_content: lane_content
    readonly property alias drag_layer: drag_layer

    color: ThemeState.palette.surface_popup
    radius: ThemeState.palette.radius_medium
    Accessible.role: Accessible.Pane
    Accessible.name: "Timeline"

    function contains_window_point(x, y) {
        return x >= body_origin.x && x < body_origin.x + width && y >= body_origin.y && y < body_origin.y + height;
    }

    // Re-reads the window positions; the editor calls it after it moved the panel.
    function update_origins() {
        body_origin = body.mapToItem(null, 0, 0);
        lanes_origin = lanes_viewport.mapToItem(null, 0, 0);
    }

    function publish_geometry() {
        AppShellState.timeline_body_x = body_origin.x;
        AppShellState.timeline_body_y = body_origin.y;
        AppShellState.timeline_body_width = width;
        AppShellState.timeline_body_height = height;
        AppShellState.timeline_lanes_x = lanes_origin.x;
        AppShellState.timeline_lanes_y = lanes_origin.y;
        AppShellState.timeline_row_pitch = row_pitch;
    }

    function set_view(step) {
        TimelineState.zoom = step.zoom;
        TimelineViewport.scroll_x = step.scroll_x;
        TimelineViewport.scroll_y = step.scroll_y;
    }

    function clear_selection() {
        TimelineState.selected_ids = [];
        TimelineState.selected_track_id = "";
        TimelineState.selected_clip_id = "";
    }

    function wheel(event) {
        const px = event.pixelDelta;
        // A mouse wheel reports angles: 120 units per notch, taken as 60 px.
        const dx = px.x !== 0 || px.y !== 0 ? px.x : event.angleDelta.x / 2;
        const dy = px.x !== 0 || px.y !== 0 ? px.y : event.angleDelta.y / 2;
        const zoom_modifier = (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier)) !== 0;
        set_view(TimelineGeometry.wheel_step(zoom, scroll_x, scroll_y, min_scroll_x, min_scroll_y, event.x, dx, dy,
                                             zoom_modifier, (event.modifiers & Qt.ShiftModifier) !== 0,
                                             TimelineActions.zoom_min, TimelineActions.zoom_max));
        TimelineViewport.scroll_x_revision = TimelineViewport.scroll_x_revision + 1;
        event.accepted = true;
    }

    function hover_moved(x) {
        if (TimelineState.hover_preview_enabled && !TimelineState.playing && hover_scrub_allowed)
            TimelineViewport.skim_tick = TimelineGeometry.pointer_tick(x, scroll_x, zoom);
    }

    function pointer_moved(x, y) {
        hover_moved(x);
        if (!marquee_pressed)
            return;
        TimelineViewport.marquee_end_x = x - scroll_x;
        TimelineViewport.marquee_end_y = y - scroll_y;
        if (!TimelineViewport.marquee_active
                && TimelineGeometry.marquee_started(TimelineViewport.marquee_start_x, TimelineViewport.marquee_start_y,
                                                    TimelineViewport.marquee_end_x, TimelineViewport.marquee_end_y))
            TimelineViewport.marquee_active = true;
        if (!TimelineViewport.marquee_active)
            return;
        const band = TimelineGeometry.marquee_range(TimelineViewport.marquee_start_x, TimelineViewport.marquee_start_y,
                                                    TimelineViewport.marquee_end_x, TimelineViewport.marquee_end_y,
                                                    zoom, row_pitch);
        TimelineState.set_selection(TimelineGeometryAux.selection_marquee(timeline, band.tick_low, band.tick_high,
                                                                         TimelineState.linkage_enabled,
                                                                         band.row_low, band.row_high));
    }

    function lanes_pressed(x, y) {
        AppShellState.focus_request = AppShellState.focus_request + 1;
        marquee_pressed = true;
        TimelineViewport.marquee_start_x = x - scroll_x;
        TimelineViewport.marquee_start_y = y - scroll_y;
        TimelineViewport.marquee_end_x = TimelineViewport.marquee_start_x;
        TimelineViewport.marquee_end_y = TimelineViewport.marquee_start_y;
    }

    function lanes_released() {
        // A click on empty lanes (no band drawn) clears the selection; a band keeps what it chose.
        if (!TimelineViewport.marquee_active && marquee_pressed)
            clear_selection();
        marquee_pressed = false;
        TimelineViewport.marquee_active = false;
        TimelineViewport.skim_tick = -1;
        ProjectState.preview_playhead_frame();
    }

    function autoscroll_step() {
        const x = TimelineViewport.scroll_x;
        const y = TimelineViewport.scroll_y;
        const step_x = Math.max(min_scroll_x, Math.min(x + autoscroll_speed_x, 0)) - x;
        const step_y = Math.max(min_scroll_y, Math.min(y + autoscroll_speed_y, 0)) - y;
        TimelineViewport.scroll_x = x + step_x;
        TimelineViewport.scroll_y = y + step_y;
        // The dragged clip or edge stays under the pointer while the content slides.
        if (clip_drag_active) {
            TimelineViewport.move_offset_x = TimelineViewport.move_offset_x - step_x;
            TimelineViewport.move_offset_y = TimelineViewport.move_offset_y - step_y;
        }
        if (trim_active)
            TimelineViewport.trim_delta_x = TimelineViewport.trim_delta_x - step_x;
    }

    // Change handlers run for changes after creation only.
    property bool created: false
    Component.onCompleted: {
        update_origins();
        TimelineViewport.visible_width = lanes_width;
        publish_geometry();
        created = true;
    }
    onWidthChanged: if (created) update_origins()
    onHeightChanged: if (created) update_origins()
    onXChanged: if (created) update_origins()
    onYChanged: if (created) update_origins()
    onGeometry_keyChanged: if (created) publish_geometry()
    onLanes_widthChanged: if (created) TimelineViewport.visible_width = lanes_width
    onMin_scroll_xChanged: if (created) TimelineViewport.scroll_x = Math.max(min_scroll_x, Math.min(TimelineViewport.scroll_x, 0))
    onMin_scroll_yChanged: if (created) TimelineViewport.scroll_y = Math.max(min_scroll_y, Math.min(TimelineViewport.scroll_y, 0))
    // The window's drop code learns that the timeline is the target of a drag.
    onLibrary_drop_activeChanged: if (created) AppShellState.library_drag_over_timeline = library_drop_active
    onFile_drop_activeChanged: if (created) AppShellState.file_drag_over_timeline = file_drop_active
    onTransition_drop_activeChanged: if (created) AppShellState.transition_drag_over_timeline = transition_drop_active
    onLanes_hoveredChanged: {
        if (created && !lanes_hovered) {
            TimelineViewport.skim_tick = -1;
            ProjectState.preview_playhead_frame();
        }
    }

    Connections {
        target: TimelineViewport
        function onScroll_xChanged() {
            TimelineViewport.scroll_x_revision = TimelineViewport.scroll_x_revision + 1;
        }
        function onScroll_x_revisionChanged() {
            body.scroll_indicator_opacity = 0.85;
            fade_timer.restart();
        }
        function onSkim_tickChanged() {
            const tick = TimelineViewport.skim_tick;
            if (tick >= 0 && TimelineState.hover_preview_enabled && !TimelineState.playing && body.hover_scrub_allowed)
                ProjectState.request_frame(tick);
        }
    }

    Timer {
        id: fade_timer

        interval: 1500
        onTriggered: body.scroll_indicator_opacity = 0.25
    }

    Timer {
        id: autoscroll_timer

        interval: 16
        repeat: true
        running: body.autoscroll_armed && (Math.abs(body.autoscroll_speed_x) >= 1e-6 || Math.abs(body.autoscroll_speed_y) >= 1e-6)
        onTriggered: body.autoscroll_step()
    }

    // Everything inside the panel; Qt Quick clips to the rectangle, not to the rounded corners.
    Item {
        id: frame

        anchors.fill: parent
        clip: true

        TimelineToolbar {
            id: toolbar

            x: 0
            y: 0
            width: body.width
            height: body.toolbar_height
        }

        Item {
            id: ruler_cell

            x: body.lanes_x
            y: body.toolbar_height
            width: body.lanes_width
            height: body.ruler_height
            clip: true

            TimelineRuler {
                id: ruler

                width: ruler_cell.width
                height: body.ruler_height
            }
        }

        // The header column scrolls vertically with the lanes; the track header rows stack under a
        // first cell one row high, the counterpart of the band above the first lane.
        Flickable {
            id: header_column

            x: 0
            y: body.lanes_y
            width: body.header_width
            height: body.lanes_viewport_height
            contentWidth: width
            contentHeight: Math.max(body.lanes_viewport_height, body.content_height)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onContentYChanged: TimelineViewport.scroll_y = -contentY

            Connections {
                target: TimelineViewport
                function onScroll_yChanged() {
                    if (header_column.contentY !== -TimelineViewport.scroll_y)
                        header_column.contentY = -TimelineViewport.scroll_y;
                }
            }

            Column {
                id: header_list

                width: header_column.width
                spacing: body.row_gap

                Item {
                    id: track_height_spacer

                    width: header_list.width
                    height: body.row_height
                }

                Repeater {
                    model: body.tracks.length

                    TrackHeaderRow {
                        required property int index

                        track: body.tracks[index] ?? null
                        display_index: index
                        width: header_list.width
                        row_height: body.row_height
                        row_gap: body.row_gap
                    }
                }
            }
        }

        Item {
            id: lanes_viewport

            x: body.lanes_x
            y: body.lanes_y
            width: body.lanes_width
            height: body.lanes_viewport_height
            clip: true

            // The empty lanes: the rubber band and a click that clears the selection; clip blocks
            // above it take their own presses. The pointer hovering anywhere over the lanes, clips
            // included, scrubs the preview.
            MouseArea {
                id: lanes_area

                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                Accessible.role: Accessible.Pane
                Accessible.name: "Lanes"
                onPressed: mouse => body.lanes_pressed(mouse.x, mouse.y)
                onReleased: body.lanes_released()
                onCanceled: body.lanes_released()
                onPositionChanged: mouse => body.pointer_moved(mouse.x, mouse.y)
                onWheel: wheel => body.wheel(wheel)

                HoverHandler {
                    id: lanes_hover

                    onPointChanged: if (!lanes_area.pressed) body.hover_moved(point.position.x)
                }

                Item {
                    id: lane_content

                    x: body.scroll_x
                    y: body.scroll_y
                    width: Math.max(body.content_width, body.lanes_width)
                    height: Math.max(body.content_height, body.lanes_viewport_height)

                    Repeater {
                        model: body.tracks.length

                        TimelineTrackLane {
                            required property int index

                            track: body.tracks[index] ?? null
                            track_index: index
                            y: (index + 1) * body.row_pitch
                            width: lane_content.width
                            height: body.row_height
                            zoom: body.zoom
                        }
                    }

                    // Transition chips over the clips of their track, one lane per track.
                    Repeater {
                        model: body.tracks.length

                        Item {
                            id: transition_lane

                            required property int index
                            readonly property var transition_rows: body.tracks[index] ? body.tracks[index].transitions : []

                            objectName: "transition_lane"
                            y: (index + 1) * body.row_pitch
                            width: lane_content.width
                            height: body.row_height - 5

                            Repeater {
                                model: transition_lane.transition_rows.length

                                TimelineTransitionBlock {
                                    required property int index

                                    transition: transition_lane.transition_rows[index] ?? null
                                    lane_height: transition_lane.height
                                }
                            }
                        }
                    }

                    // Ghosts, guides and the drop targets of every drag, and their commits.
                    TimelineDragLayer {
                        id: drag_layer

                        body: body
                        width: lane_content.width
                        height: lane_content.height
                    }

                    Loader {
                        objectName: "marquee"
                        active: TimelineViewport.marquee_active
                        sourceComponent: TimelineMarqueeRect {}
                    }

                    Rectangle {
                        id: playhead_line

                        x: body.playhead_x
                        y: 0
                        width: 1
                        height: Math.max(body.lanes_viewport_height, body.content_height)
                        color: ThemeState.palette.text_primary
                    }

                    Loader {
                        objectName: "hover_line"
                        active: TimelineState.hover_preview_enabled && TimelineViewport.skim_tick >= 0
                                && body.hover_scrub_allowed && !TimelineState.playing
                        sourceComponent: TimelineGuideLine {
                            line_width: 2
                            line_color: Qt.rgba(ThemeState.palette.accent.r, ThemeState.palette.accent.g,
                                                ThemeState.palette.accent.b, 217 / 255)
                            line_position: TimelineViewport.skim_tick * body.zoom
                            line_length: Math.max(body.lanes_viewport_height, body.content_height)
                        }
                    }
                }
            }

            PinchArea {
                anchors.fill: parent
                onPinchStarted: body.pinch_base_zoom = body.zoom
                onPinchUpdated: pinch => {
                    body.set_view(TimelineGeometry.pinch_step(body.pinch_base_zoom, pinch.scale, pinch.center.x, body.zoom,
                                                              body.scroll_x, body.scroll_y, TimelineActions.zoom_min,
                                                              TimelineActions.zoom_max));
                    TimelineViewport.scroll_x_revision = TimelineViewport.scroll_x_revision + 1;
                }
            }

            Loader {
                id: scroll_bar_loader

                active: body.can_scroll_horizontally
                x: 0
                y: lanes_viewport.height - ThemeState.palette.scrollbar_thickness
                width: lanes_viewport.width
                height: ThemeState.palette.scrollbar_thickness
                sourceComponent: TimelineScrollBar {
                    width: lanes_viewport.width
                    height: ThemeState.palette.scrollbar_thickness
                    content_width: body.content_width
                    fade: body.scroll_indicator_opacity
                }
            }
        }
    }
}
