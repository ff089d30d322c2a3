// The preview panel's canvas area: the rendered frame fitted at the project's aspect, scaled by
// the view zoom and shifted by the pan; the canvas pointer gestures; the overlays that mark the
// selected clip and the snap lines. It clips everything to its own rectangle.
//
//   children, bottom to top:
//     frame image | gesture layers below, subject, above      (one or the other, never both)
//     canvas_touch: select, move, scale, rotate, anchor drag, pan, wheel
//     snap guides, outline, corner handles 0-3, anchor cross, anchor ring, rotate handle, badge
//     canvas_pinch: pinch zoom
//
// A gesture tells the worker, in this order: begin, one live override per valid pointer move,
// then exactly one of the commit (one undo step), a refresh (no change) or end (no valid step).
// Geometry comes from TransformGeometry; this component keeps only the gesture's state.
import QtQuick
import Velmora.Ui

Item {
    id: canvas

    clip: true
    Accessible.role: Accessible.Graphic
    Accessible.name: "Preview canvas"

    // --- the canvas rectangle (fit, zoom, pan) ---
    readonly property var timeline: ProjectState.timeline
    readonly property real project_canvas_width: timeline.canvas_width
    readonly property real project_canvas_height: timeline.canvas_height
    readonly property real viewport_width: width
    readonly property real viewport_height: height
    readonly property real zoom: DropTargetState.preview_zoom
    readonly property real pan_x: DropTargetState.preview_pan_x
    readonly property real pan_y: DropTargetState.preview_pan_y
    // A zero canvas side shows no rectangle instead of dividing by zero.
    readonly property bool has_canvas: project_canvas_width > 0 && project_canvas_height > 0
    readonly property real fit_width: has_canvas
        ? Math.min(width, height * project_canvas_width / project_canvas_height) : 0
    readonly property real fit_height: has_canvas ? fit_width * project_canvas_height / project_canvas_width : 0
    readonly property real canvas_width: fit_width * zoom
    readonly property real canvas_height: fit_height * zoom
    readonly property real canvas_x: (width - canvas_width) * 0.5 + pan_x
    readonly property real canvas_y: (height - canvas_height) * 0.5 + pan_y

    // --- gesture state ---
    property int gesture_kind: 0      // 0 none, 1 move, 2 corner scale, 3 rotate, 4 anchor drag
    property int press_handle: 0      // 0 none, 1-4 corners 0-3, 5 rotate handle, 6 anchor
    property string gesture_clip_id: ""
    property string hit_clip_id: ""
    // The last gesture step's TransformDragResult (nothing valid before the first).
    property var drag_state: ({ valid: false, changed: false, snapped_horizontal: false, snapped_vertical: false,
                                guide_x: 0, guide_y: 0, rotation: 0 })
    property bool dragging: false
    property bool gesture_images_wanted: false
    property real press_x: 0
    property real press_y: 0
    property bool panning: false
    property real pan_press_x: 0
    property real pan_press_y: 0
    property real pan_start_x: 0
    property real pan_start_y: 0
    property real pinch_start_zoom: 0

    readonly property string selected_clip_id: TimelineState.selected_clip_id
    readonly property int playhead: TimelineState.playhead
    readonly property bool use_live: DropTargetState.gesture_active && DropTargetState.gesture_clip_id === selected_clip_id
    readonly property var selection_overlay: TransformGeometry.selection_frame(
        timeline, selected_clip_id, playhead, viewport_width, viewport_height, zoom, pan_x, pan_y,
        use_live, DropTargetState.live_transform)
    readonly property var subject_placement: TransformGeometry.sprite_placement(
        timeline, selected_clip_id, playhead, viewport_width, viewport_height, zoom, pan_x, pan_y,
        use_live, DropTargetState.live_transform)
    readonly property bool gesture_images_ready: DropTargetState.gesture_images_ready
    readonly property bool gesture_images_shown: gesture_images_ready && gesture_images_wanted

    // Every change of the area's size: the view is held within its limits, then the worker
    // renders at the new size.
    onWidthChanged: viewport_resized()
    onHeightChanged: viewport_resized()

    function viewport_resized() {
        store_view(TransformGeometry.clamp_pan(project_canvas_width, project_canvas_height, width, height,
                                               zoom, pan_x, pan_y));
        DropTargetState.preview_viewport_resized(width, height);
    }

    function store_view(view) {
        DropTargetState.preview_zoom = view.zoom;
        DropTargetState.preview_pan_x = view.pan_x;
        DropTargetState.preview_pan_y = view.pan_y;
    }

    // The handle under a point: the rotate handle wins over the anchor, both over the corners.
    function handle_at(px, py) {
        const o = selection_overlay;
        if (!o.valid)
            return 0;
        const near = (x, y) => (px - x) * (px - x) + (py - y) * (py - y) <= 100;
        if (near(o.rotate_handle_x, o.rotate_handle_y))
            return 5;
        if (near(o.anchor_x, o.anchor_y))
            return 6;
        for (let i = 0; i < 4; ++i) {
            if (near(o.corner_x[i], o.corner_y[i]))
                return i + 1;
        }
        return 0;
    }

    // The track of a clip, from the snapshot's rows ("" when it holds none).
    function track_of(clip_id) {
        const tracks = timeline.tracks || [];
        for (let t = 0; t < tracks.length; ++t) {
            const clips = tracks[t].clips || [];
            for (let c = 0; c < clips.length; ++c) {
                if (clips[c].id === clip_id)
                    return tracks[t].id;
            }
        }
        return "";
    }

    function begin_gesture(kind, clip_id) {
        gesture_kind = kind;
        gesture_clip_id = clip_id;
        ProjectState.begin_transform_gesture(gesture_clip_id, playhead);
    }

    function begin_transform(x, y) {
        press_x = x;
        press_y = y;
        press_handle = handle_at(press_x, press_y);
        if (press_handle !== 0) {
            begin_gesture(press_handle === 5 ? 3 : press_handle === 6 ? 4 : 2, selected_clip_id);
            return;
        }
        hit_clip_id = TransformGeometry.hit_clip(timeline, playhead, press_x, press_y, viewport_width,
                                                 viewport_height, zoom, pan_x, pan_y);
        if (hit_clip_id !== "") {
            // The clip's own track: the selection names it beside the clip.
            TimelineState.set_selection(TimelineGeometryAux.select_clip(timeline, track_of(hit_clip_id), hit_clip_id,
                                                                        TimelineState.linkage_enabled));
            begin_gesture(1, hit_clip_id);
        } else if (selected_clip_id !== ""
                   && TransformGeometry.clip_contains_point(timeline, selected_clip_id, playhead, press_x, press_y,
                                                            viewport_width, viewport_height, zoom, pan_x, pan_y)) {
            begin_gesture(1, selected_clip_id);
        } else {
            TimelineActions.clear_selection();
        }
    }

    function begin_pan(x, y) {
        AppShellState.focus_request += 1;
        panning = true;
        pan_press_x = x;
        pan_press_y = y;
        pan_start_x = pan_x;
        pan_start_y = pan_y;
    }

    function transform_values(d) {
        return {
            position_x: d.position_x, position_y: d.position_y, anchor_x: d.anchor_x, anchor_y: d.anchor_y,
            scale: d.scale, rotation: d.rotation, opacity: d.opacity
        };
    }

    function gesture_step(x, y) {
        if (gesture_kind === 0)
            return;
        const t = timeline;
        const vw = viewport_width, vh = viewport_height;
        const id = gesture_clip_id;
        drag_state = gesture_kind === 1
            ? TransformGeometry.drag_move(t, id, playhead, press_x, press_y, x, y, vw, vh, zoom, pan_x, pan_y, 6)
            : gesture_kind === 2
            ? TransformGeometry.drag_scale(t, id, playhead, press_x, press_y, x, y, vw, vh, zoom, pan_x, pan_y)
            : gesture_kind === 3
            ? TransformGeometry.drag_rotate(t, id, playhead, press_x, press_y, x, y, vw, vh, zoom, pan_x, pan_y, 3)
            : TransformGeometry.drag_anchor(t, id, playhead, press_x, press_y, x, y, vw, vh, zoom, pan_x, pan_y);
        if (!drag_state.valid)
            return;
        dragging = true;
        gesture_images_wanted = true;
        DropTargetState.gesture_clip_id = gesture_clip_id;
        DropTargetState.live_transform = drag_state.live_transform();
        DropTargetState.gesture_awaiting_publish = false;
        DropTargetState.gesture_active = true;
        ProjectState.transform_override(gesture_clip_id, playhead, transform_values(drag_state));
    }

    function pan_step(x, y) {
        store_view(TransformGeometry.clamp_pan(project_canvas_width, project_canvas_height, viewport_width,
                                               viewport_height, zoom, pan_start_x + x - pan_press_x,
                                               pan_start_y + y - pan_press_y));
    }

    function release(commit_allowed) {
        if (dragging && drag_state.valid && commit_allowed && drag_state.changed) {
            ProjectState.set_transform(gesture_clip_id, playhead, transform_values(drag_state));
            // The layered display stays until the worker reports the gesture images stale.
            DropTargetState.gesture_awaiting_publish = true;
        } else if (dragging) {
            ProjectState.refresh_frame(playhead);
            DropTargetState.gesture_active = false;
            DropTargetState.gesture_awaiting_publish = false;
            gesture_images_wanted = false;
        } else if (gesture_kind !== 0) {
            ProjectState.end_transform_gesture();
            gesture_images_wanted = false;
        }
        gesture_kind = 0;
        press_handle = 0;
        dragging = false;
    }

    function zoom_about(px, py, wanted) {
        store_view(TransformGeometry.zoom_about_point(project_canvas_width, project_canvas_height, viewport_width,
                                                      viewport_height, zoom, pan_x, pan_y, px, py, wanted));
    }

    // --- 1-4: the frame, or the gesture layers ---
    Loader {
        objectName: "preview_frame_image"
        active: !canvas.gesture_images_shown
        sourceComponent: FrameImage {
            x: canvas.canvas_x; y: canvas.canvas_y
            width: canvas.canvas_width; height: canvas.canvas_height
            image: DropTargetState.preview_frame
        }
    }
    Loader {
        objectName: "gesture_below_image"
        active: canvas.gesture_images_shown
        sourceComponent: FrameImage {
            x: canvas.canvas_x; y: canvas.canvas_y
            width: canvas.canvas_width; height: canvas.canvas_height
            image: DropTargetState.gesture_below_image
        }
    }
    Loader {
        objectName: "gesture_subject_image"
        active: canvas.gesture_images_shown && canvas.subject_placement.valid
        sourceComponent: FrameImage {
            readonly property var p: canvas.subject_placement
            x: p.x; y: p.y
            width: p.width; height: p.height
            opacity: p.opacity
            image: DropTargetState.gesture_subject_image
            transform: [
                Scale { origin.x: p.pivot_x; origin.y: p.pivot_y; xScale: p.scale; yScale: p.scale },
                Rotation { origin.x: p.pivot_x; origin.y: p.pivot_y; angle: p.rotation }
            ]
        }
    }
    Loader {
        objectName: "gesture_above_image"
        active: canvas.gesture_images_shown && DropTargetState.has_gesture_above_image
        sourceComponent: FrameImage {
            x: canvas.canvas_x; y: canvas.canvas_y
            width: canvas.canvas_width; height: canvas.canvas_height
            image: DropTargetState.gesture_above_image
        }
    }

    // --- the pointer area: every press lands here, overlays only draw ---
    MouseArea {
        id: canvas_touch
        objectName: "canvas_touch"
        width: canvas.width
        height: canvas.height
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: {
            if (canvas.panning)
                return Qt.ClosedHandCursor;
            if (canvas.gesture_kind !== 0) {
                const h = canvas.press_handle;
                return h === 1 || h === 3 ? Qt.SizeFDiagCursor : h === 2 || h === 4 ? Qt.SizeBDiagCursor : Qt.ClosedHandCursor;
            }
            const code = containsMouse ? canvas.handle_at(mouseX, mouseY) : 0;
            return code === 1 || code === 3 ? Qt.SizeFDiagCursor
                 : code === 2 || code === 4 ? Qt.SizeBDiagCursor
                 : code === 5 ? Qt.OpenHandCursor
                 : code === 6 ? Qt.CrossCursor : Qt.ArrowCursor;
        }

        onPressed: (mouse) => {
            const alt = (mouse.modifiers & Qt.AltModifier) !== 0;
            if (mouse.button === Qt.LeftButton && !alt)
                canvas.begin_transform(mouse.x, mouse.y);
            else
                canvas.begin_pan(mouse.x, mouse.y);
        }
        onPositionChanged: (mouse) => {
            if (canvas.panning)
                canvas.pan_step(mouse.x, mouse.y);
            else
                canvas.gesture_step(mouse.x, mouse.y);
        }
        onReleased: (mouse) => {
            if (canvas.panning)
                canvas.panning = false;
            else if (mouse.button === Qt.LeftButton)
                canvas.release(true);
        }
        onCanceled: {
            canvas.panning = false;
            canvas.release(false);
        }
        onWheel: (wheel) => {
            AppShellState.focus_request += 1;
            // Pixel deltas where the device gives them, else the wheel's angle (120 per notch).
            const d = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0 ? wheel.pixelDelta : wheel.angleDelta;
            if ((wheel.modifiers & (Qt.ControlModifier | Qt.MetaModifier)) !== 0) {
                canvas.zoom_about(wheel.x, wheel.y, Math.pow(1.0015, d.y) * canvas.zoom);
            } else {
                canvas.store_view(TransformGeometry.drag_pan(canvas.project_canvas_width, canvas.project_canvas_height,
                                                             canvas.viewport_width, canvas.viewport_height, canvas.zoom,
                                                             canvas.pan_x, canvas.pan_y, d.x, d.y));
            }
            wheel.accepted = true;
        }
    }

    // --- 5-15: snap guides, transform frame, rotation badge (drawing only) ---
    Loader {
        objectName: "snap_guide_vertical"
        active: canvas.dragging && canvas.drag_state.snapped_vertical
        sourceComponent: SnapGuide {
            vertical: true
            position: canvas.drag_state.guide_x
            area_width: canvas.width
            area_height: canvas.height
        }
    }
    Loader {
        objectName: "snap_guide_horizontal"
        active: canvas.dragging && canvas.drag_state.snapped_horizontal
        sourceComponent: SnapGuide {
            vertical: false
            position: canvas.drag_state.guide_y
            area_width: canvas.width
            area_height: canvas.height
        }
    }
    Loader {
        objectName: "selection_outline"
        active: canvas.selection_overlay.valid
        sourceComponent: SelectionOutline { frame: canvas.selection_overlay }
    }
    Repeater {
        model: 4
        Loader {
            required property int index
            objectName: "corner_handle_" + index
            active: canvas.selection_overlay.valid
            sourceComponent: SelectionCornerHandle {
                centre_x: canvas.selection_overlay.corner_x[index]
                centre_y: canvas.selection_overlay.corner_y[index]
            }
        }
    }
    Loader {
        objectName: "anchor_cross"
        active: canvas.selection_overlay.valid
        sourceComponent: AnchorCross {
            centre_x: canvas.selection_overlay.anchor_x
            centre_y: canvas.selection_overlay.anchor_y
        }
    }
    Loader {
        objectName: "anchor_ring"
        active: canvas.selection_overlay.valid
        sourceComponent: AnchorRing {
            centre_x: canvas.selection_overlay.anchor_x
            centre_y: canvas.selection_overlay.anchor_y
        }
    }
    Loader {
        objectName: "rotate_handle"
        active: canvas.selection_overlay.valid
        sourceComponent: RotateHandle {
            centre_x: canvas.selection_overlay.rotate_handle_x
            centre_y: canvas.selection_overlay.rotate_handle_y
        }
    }
    Loader {
        objectName: "rotation_badge"
        active: canvas.gesture_kind === 3 && canvas.dragging && canvas.drag_state.valid
        sourceComponent: RotationAngleBadge {
            angle: canvas.drag_state.rotation
            handle_x: canvas.selection_overlay.rotate_handle_x
            handle_y: canvas.selection_overlay.rotate_handle_y
        }
    }

    PinchArea {
        id: canvas_pinch
        objectName: "canvas_pinch"
        anchors.fill: parent
        onPinchStarted: canvas.pinch_start_zoom = canvas.zoom
        onPinchUpdated: (pinch) => canvas.zoom_about(pinch.center.x, pinch.center.y, canvas.pinch_start_zoom * pinch.scale)
    }
}
