// The move and trim gestures of one clip block: a left press on the block's body starts a move,
// a press on one of its edges a trim; both publish the gesture in TimelineViewport and the
// release only raises the commit flag. The drag layer of the body turns the published travel
// into a placement and commits it, so the block never moves itself.
import QtQml
import QtQuick
import Velmora.Ui

QtObject {
    id: gestures

    property var block: null
    property real press_x: 0
    property real press_y: 0

    function pointer_in_window(area, x, y) {
        const p = area.mapToItem(null, x, y);
        TimelineViewport.drag_pointer_x = p.x;
        TimelineViewport.drag_pointer_y = p.y;
    }

    // After the block's own press (selection): the drag state of a plain left press.
    function begin_move(area, button, modifiers, x, y) {
        if (button !== Qt.LeftButton || (modifiers & Qt.ShiftModifier) || !block.row)
            return;
        press_x = x;
        press_y = y;
        TimelineViewport.move_commit_requested = false;
        TimelineViewport.move_group = TimelineState.selected_ids.length > 1;
        TimelineViewport.move_target_track_id = block.track_id;
        TimelineViewport.move_track_index = block.track_index;
        TimelineViewport.move_clip_start = block.row.start_tick;
        TimelineViewport.move_clip_length = block.row.duration_ticks;
        TimelineViewport.move_clip_color = block.track_color;
        TimelineViewport.move_clip_label = block.row.label;
        TimelineViewport.move_offset_x = 0;
        TimelineViewport.move_offset_y = 0;
        pointer_in_window(area, x, y);
        // Last: a non-empty clip id is what starts the previews.
        TimelineViewport.move_clip_id = block.clip_id;
    }

    function follow_move(area, x, y) {
        if (!block.is_drag_source)
            return;
        TimelineViewport.move_offset_x = x - press_x;
        TimelineViewport.move_offset_y = y - press_y;
        pointer_in_window(area, x, y);
    }

    function end_move() {
        if (block.is_drag_source)
            TimelineViewport.move_commit_requested = true;
    }

    // A cancelled press (the pointer grab taken away) commits nothing.
    function cancel_move() {
        if (!block.is_drag_source)
            return;
        TimelineViewport.move_clip_id = "";
        TimelineViewport.move_target_track_id = "";
        TimelineViewport.move_group = false;
        TimelineViewport.move_offset_x = 0;
        TimelineViewport.move_offset_y = 0;
    }

    function begin_trim(area, left_edge, x, y) {
        if (!block.row)
            return;
        press_x = x;
        TimelineViewport.trim_commit_requested = false;
        TimelineViewport.trim_track_id = block.track_id;
        TimelineViewport.trim_start_edge = left_edge;
        TimelineViewport.trim_track_index = block.track_index;
        TimelineViewport.trim_clip_length = block.row.duration_ticks;
        TimelineViewport.trim_clip_color = block.track_color;
        TimelineViewport.trim_delta_x = 0;
        pointer_in_window(area, x, y);
        TimelineViewport.trim_clip_id = block.clip_id;
    }

    function follow_trim(area, x, y) {
        if (!block.is_trim_target || !area.pressed)
            return;
        TimelineViewport.trim_delta_x = x - press_x;
        pointer_in_window(area, x, y);
    }

    function end_trim() {
        if (block.is_trim_target)
            TimelineViewport.trim_commit_requested = true;
    }

    function cancel_trim() {
        if (!block.is_trim_target)
            return;
        TimelineViewport.trim_clip_id = "";
        TimelineViewport.trim_track_id = "";
        TimelineViewport.trim_delta_x = 0;
    }
}
