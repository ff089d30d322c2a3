// One clip on its lane: a block in its track's colour from the clip's start, as long as the clip
// at the current zoom, with a trim edge at each end (6 px, a third of the block when it is
// narrower than 18 px). A left press selects the clip (with its linked partners while Link is
// on), a shift press adds or removes it, and a press on one of several selected clips keeps the
// selection and makes that clip the primary one; a right press selects the same way and keeps the
// pointer for the clip menu. The properties below are what the block's decorations read.
import QtQuick
import Velmora.Ui

Rectangle {
    id: block

    // Inputs from the lane.
    property var row: null  // TimelineClipRow
    property string track_id: ""
    property color track_color: "transparent"
    property bool track_enabled: true
    property int track_kind: 0
    property bool track_locked: false
    property int track_index: 0
    property real pixels_per_tick: TimelineState.zoom

    readonly property string clip_id: row ? row.id : ""
    readonly property real block_x: row ? row.start_tick * pixels_per_tick : 0
    readonly property real block_width: row ? pixels_per_tick * row.duration_ticks : 0
    readonly property real block_height: height
    readonly property bool wide: block_width > 40
    readonly property real edge_width: Math.min(block_width / 3, 6)
    readonly property real right_edge_x: block_width - edge_width
    readonly property real duration_seconds: row && row.rate_num >= 1 ? row.duration_ticks * row.rate_den / row.rate_num : 0
    // The 256 px strip tiles of the block that the lanes show.
    readonly property int first_visible_tile: Math.floor((-TimelineViewport.scroll_x - block_x) / 256)
    readonly property int last_visible_tile: Math.floor((TimelineViewport.visible_width - TimelineViewport.scroll_x - block_x) / 256)

    // What the clip carries, for its content layers.
    readonly property bool has_media: row ? row.media_id !== "" : false
    readonly property bool show_filmstrip: has_media && track_kind === 0
    readonly property bool show_video_waveform: has_media && track_kind === 0 && (row ? row.has_audio : false)
    readonly property bool show_waveform: has_media && track_kind === 1
    readonly property bool on_text_track: track_kind === 2
    readonly property bool volume_keyframed: row ? row.volume_keyframed : false
    readonly property real volume: row ? row.volume : 1
    readonly property bool muted: !volume_keyframed && Math.abs(volume) < 1e-6
    readonly property bool show_volume_line: !volume_keyframed && Math.abs(volume - 1) >= 1e-6 && Math.abs(volume) >= 1e-6
    readonly property bool show_fade_shapes: !volume_keyframed && Math.abs(volume - 1) < 1e-6
                                             && (row ? row.fade_in > 0 || row.fade_out > 0 : false)
    readonly property real fade_in_px: duration_seconds > 0 && row ? row.fade_in / duration_seconds * block_width : 0
    readonly property real fade_out_px: duration_seconds > 0 && row ? row.fade_out / duration_seconds * block_width : 0
    readonly property real live_fade_in_px: fade_drag_mode === 1
                                            ? Math.max(0, Math.min(fade_in_px + fade_drag_delta, block_width)) : fade_in_px
    readonly property real live_fade_out_px: fade_drag_mode === 2
                                             ? Math.max(0, Math.min(fade_out_px - fade_drag_delta, block_width)) : fade_out_px
    readonly property real fade_in_fraction: block_width > 0 ? live_fade_in_px / block_width : 0
    readonly property real fade_out_fraction: block_width > 0 ? live_fade_out_px / block_width : 0

    // Selection and the gestures that dim the block.
    readonly property bool selected: TimelineGeometryAux.selection_contains(TimelineState.selected_ids, clip_id)
    readonly property bool is_drag_source: TimelineViewport.move_target_track_id === track_id
                                           && TimelineViewport.move_clip_id === clip_id && clip_id !== ""
    readonly property bool is_trim_target: TimelineViewport.trim_track_id === track_id
                                           && TimelineViewport.trim_clip_id === clip_id && clip_id !== ""
    readonly property bool group_ghost: selected && ((TimelineViewport.move_group && TimelineViewport.move_clip_id !== "")
                                                     || TimelineViewport.trim_clip_id !== "")
    readonly property bool dimmed: is_drag_source || is_trim_target || group_ghost || !track_enabled

    // Written by the block and its decorations while they are dragged.
    property int fade_drag_mode: 0  // 0 none, 1 the fade-in handle, 2 the fade-out handle
    property real fade_drag_delta: 0
    property real keyframe_drag_delta: 0
    property int dragged_keyframe_tick: -1
    property real menu_x: 0
    property real menu_y: 0
    // Where the dragged keyframe mark would land, −1 while none is dragged.
    readonly property int keyframe_drop_tick: dragged_keyframe_tick >= 0 && row
                                              ? TimelineGeometry.keyframe_drop_tick(dragged_keyframe_tick, keyframe_drag_delta,
                                                                                    pixels_per_tick, row.start_tick, row.duration_ticks)
                                              : -1
    // The open clip menu of this block, null while none is.
    property var clip_menu: null
    // A short notice over the block (after a keyframe removal), empty while none shows.
    property string hint_text: ""

    readonly property alias body_area: body_area
    readonly property alias left_edge: left_edge
    readonly property alias right_edge: right_edge
    // The move and trim gestures this block starts.
    readonly property TimelineClipGestures gestures: TimelineClipGestures {
        block: block
    }

    x: block_x
    width: block_width
    // Dimmed blocks keep their colour at alpha 0.35 (byte 89).
    color: dimmed ? Qt.rgba(track_color.r, track_color.g, track_color.b, 89 / 255) : track_color
    radius: block_width >= 4096 ? 0 : ThemeState.palette.clip_radius
    Accessible.role: Accessible.Button
    Accessible.name: row ? row.label : ""

    function select_this() {
        TimelineState.set_selection(TimelineGeometryAux.select_clip(ProjectState.timeline, track_id, clip_id,
                                                                    TimelineState.linkage_enabled));
    }

    function press(button, modifiers, x, y) {
        AppShellState.focus_request = AppShellState.focus_request + 1;
        const several = selected && TimelineState.selected_ids.length > 1;
        if (button === Qt.LeftButton && (modifiers & Qt.ShiftModifier)) {
            TimelineState.set_selection(TimelineGeometryAux.toggle_clip(ProjectState.timeline, TimelineState.selected_ids,
                                                                        track_id, clip_id, TimelineState.linkage_enabled));
            return;
        }
        if (several) {
            TimelineState.selected_track_id = track_id;
            TimelineState.selected_clip_id = clip_id;
        } else if (button === Qt.LeftButton || !selected) {
            select_this();
        }
        if (button === Qt.RightButton) {
            menu_x = x;
            menu_y = y;
            open_menu();
        }
    }

    // A new menu at the pointer; the one this block opened before closes first.
    function open_menu() {
        if (clip_menu)
            clip_menu.close();
        const menu = menu_component.createObject(block, { clip_block: block });
        menu.closed.connect(() => {
            if (block.clip_menu === menu)
                block.clip_menu = null;
        });
        clip_menu = menu;
        menu.open();
    }

    function show_hint(text) {
        hint_text = text;
        hint_timer.restart();
    }

    function edge_pressed() {
        AppShellState.focus_request = AppShellState.focus_request + 1;
        select_this();
    }

    Component {
        id: menu_component

        TimelineClipMenu {}
    }

    Timer {
        id: hint_timer

        interval: 4000
        onTriggered: block.hint_text = ""
    }

    Item {
        id: content

        anchors.fill: parent
        clip: true

        // A generated clip's content in place of pictures.
        Loader {
            id: content_preview

            objectName: "content_preview"
            readonly property string kind: {
                const g = block.row ? block.row.generator_kind : "";
                if (g === "solid")
                    return "solid";
                if (g === "rect" || g === "ellipse")
                    return "shape";
                return block.on_text_track ? "text" : "";
            }
            active: kind !== ""
            sourceComponent: ClipContentPreview { clip_block: block; kind: content_preview.kind }
        }

        // Pictures of the media: frames across a video clip with a waveform band along its
        // bottom when it has sound, the waveform across an audio clip.
        Loader {
            objectName: "filmstrip"
            active: block.show_filmstrip
            width: block.block_width
            height: block.block_height
            sourceComponent: ClipStripTiles { clip_block: block }
        }
        Loader {
            objectName: "waveform_band"
            active: block.show_video_waveform
            readonly property real band: Math.min(0.34 * block.block_height, 26)
            y: block.block_height - band
            width: block.block_width
            height: band
            sourceComponent: Rectangle {
                color: Qt.rgba(0, 0, 0, 56 / 255)
                clip: true

                ClipStripTiles {
                    anchors.fill: parent
                    clip_block: block
                    waveform: true
                    cover: false
                    tile_opacity: 0.85
                }
            }
        }
        Loader {
            objectName: "waveform"
            active: block.show_waveform
            width: block.block_width
            height: block.block_height
            sourceComponent: ClipStripTiles { clip_block: block; waveform: true }
        }

        // What the clip shows of its sound and rhythm, below the pointer areas.
        Loader {
            active: block.show_waveform && block.volume_keyframed && block.block_width > 40
            sourceComponent: ClipVolumeEnvelope { clip_block: block }
        }
        Loader {
            active: block.row !== null && block.row.beats.length > 0 && block.block_width > 24
            sourceComponent: ClipBeatMarks { clip_block: block }
        }
        Loader {
            objectName: "fade_in_overlay"
            active: block.show_waveform && block.block_width > 24 && (block.live_fade_in_px > 0.5 || block.fade_drag_mode === 1)
            sourceComponent: ClipFadeOverlay { clip_block: block; side: 1 }
        }
        Loader {
            objectName: "fade_out_overlay"
            active: block.show_waveform && block.block_width > 24 && (block.live_fade_out_px > 0.5 || block.fade_drag_mode === 2)
            sourceComponent: ClipFadeOverlay { clip_block: block; side: 2 }
        }

        MouseArea {
            id: body_area

            anchors.fill: parent
            enabled: !block.track_locked
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => {
                block.press(mouse.button, mouse.modifiers, mouse.x, mouse.y);
                block.gestures.begin_move(body_area, mouse.button, mouse.modifiers, mouse.x, mouse.y);
            }
            onPositionChanged: mouse => block.gestures.follow_move(body_area, mouse.x, mouse.y)
            onReleased: mouse => { if (mouse.button === Qt.LeftButton) block.gestures.end_move(); }
            onCanceled: block.gestures.cancel_move()
        }

        MouseArea {
            id: left_edge

            x: 0
            width: block.edge_width
            height: parent.height
            enabled: !block.track_locked
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            onPressed: mouse => {
                block.edge_pressed();
                block.gestures.begin_trim(left_edge, true, mouse.x, mouse.y);
            }
            onPositionChanged: mouse => block.gestures.follow_trim(left_edge, mouse.x, mouse.y)
            onReleased: block.gestures.end_trim()
            onCanceled: block.gestures.cancel_trim()
        }

        MouseArea {
            id: right_edge

            x: block.right_edge_x
            width: block.edge_width
            height: parent.height
            enabled: !block.track_locked
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            onPressed: mouse => {
                block.edge_pressed();
                block.gestures.begin_trim(right_edge, false, mouse.x, mouse.y);
            }
            onPositionChanged: mouse => block.gestures.follow_trim(right_edge, mouse.x, mouse.y)
            onReleased: block.gestures.end_trim()
            onCanceled: block.gestures.cancel_trim()
        }
        // The trim grips just inside the edges, above the edges' pointer areas.
        Loader {
            active: block.selected || block.left_edge.containsMouse
            sourceComponent: ClipTrimGrip { clip_block: block }
        }
        Loader {
            active: block.selected || block.right_edge.containsMouse
            sourceComponent: ClipTrimGrip { clip_block: block; right_side: true }
        }
        Loader {
            objectName: "header_strip"
            active: block.wide
            sourceComponent: ClipHeaderStrip { clip_block: block }
        }
        Loader {
            active: block.dragged_keyframe_tick >= 0
            sourceComponent: KeyframeDragGuide { clip_block: block }
        }
    }

    // Above the clipped content: decorations that reach past the block's edges.
    Loader {
        objectName: "selection_outline"
        active: block.selected
        sourceComponent: ClipSelectionOutline { clip_block: block }
    }
    Loader {
        objectName: "keyframe_markers"
        active: block.selected && !block.dimmed
        sourceComponent: ClipKeyframeMarkers { clip_block: block }
    }
    Loader {
        objectName: "fade_handles"
        active: block.show_waveform && block.selected && !block.dimmed
        sourceComponent: ClipFadeHandles { clip_block: block }
    }
    Loader {
        objectName: "hint"
        active: block.hint_text !== ""
        y: -height - 2
        sourceComponent: HintBubble { hint_text: block.hint_text }
    }
}
