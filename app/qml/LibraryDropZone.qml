// The timeline's side of a library drag: when the drag ends (AppShellState.library_drag_active
// falls) with the pointer over the lanes, the item lands where the timeline geometry places it
// (the same library drop preview that snapping uses): pool media through
// ProjectState.drop_library_media, a catalogue payload through ProjectState.drop_import_files.
//
//   LibraryDropZone { body: <the TimelineBody> }
import QtQuick
import Velmora.Ui

QtObject {
    id: zone

    required property Item body

    // Where an item released at window point (x, y) lands; null off the lanes.
    function landing(x, y) {
        const lx = x - body.lanes_origin.x;
        const ly = y - body.lanes_origin.y;
        if (lx < 0 || ly < 0 || lx >= body.lanes_width || ly >= body.lanes_viewport_height)
            return null;
        const start = TimelineGeometry.pointer_tick(lx, body.scroll_x, body.zoom);
        const band = TimelineGeometry.marquee_range(0, ly - body.scroll_y, 0, ly - body.scroll_y, body.zoom, body.row_pitch);
        const row = Math.floor(band.row_low);
        const threshold = TimelineInteraction.ruler_snap_threshold(body.zoom, TimelineState.snap_enabled);
        return TimelineGeometry.library_drop_preview(body.timeline, AppShellState.library_drag_kind,
                                                     AppShellState.library_drag_length, start, row,
                                                     TimelineState.playhead, threshold, TimelineState.magnet_enabled);
    }

    function drop() {
        const a = AppShellState;
        if (!body.contains_window_point(a.library_drag_x, a.library_drag_y))
            return;
        const place = landing(a.library_drag_x, a.library_drag_y);
        if (place === null)
            return;
        if (a.library_drag_key !== "")
            ProjectState.drop_import_files(a.library_drag_key, place.track_id, place.start_tick, place.track_row,
                                           a.library_drag_length);
        else if (a.library_drag_media_id !== "")
            ProjectState.drop_library_media(a.library_drag_media_id, place.track_id, place.start_tick, place.track_row,
                                            place.insert);
    }

    readonly property Connections watcher: Connections {
        target: AppShellState
        function onLibrary_drag_activeChanged() {
            if (!AppShellState.library_drag_active)
                zone.drop();
        }
    }
}
